// The analytics sink the model uses until real analytics services are installed: every report becomes a
// debug line tagged "Analytics".
#pragma once

#include "model/i_model_analytics.h"

namespace Game::Model {

class LoggingModelAnalytics final : public IModelAnalytics {
public:
    void LogKitSignUp(std::string_view method) override;
    void LogKitLogin(std::string_view method) override;
    void LogRegistration() override;
    void LogLogin() override;
};

}  // namespace Game::Model
