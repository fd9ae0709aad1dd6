// What the game model reports to analytics: a player's first start and every start. The model only
// triggers the reports; the analytics services decide where they go.
#pragma once

#include <string_view>

namespace Game::Model {

class IModelAnalytics {
public:
    virtual ~IModelAnalytics() = default;

    // The general analytics kit's standard sign-up event, with its method parameter.
    virtual void LogKitSignUp(std::string_view method) = 0;
    // The general analytics kit's standard login event, with its method parameter.
    virtual void LogKitLogin(std::string_view method) = 0;
    // The collection service's "registration" event: a new player started the game.
    virtual void LogRegistration() = 0;
    // The collection service's "login" event: the game started.
    virtual void LogLogin() = 0;
};

}  // namespace Game::Model
