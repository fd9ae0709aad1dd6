// One upgrade track of the train (speed, durability or cargo): how many upgrades were bought since
// the last power-up and what the next one costs.
#pragma once

#include <vector>

#include "definitions/enums.h"
#include "definitions/main_definition.h"
#include "model/article_vo.h"

namespace Game::Model {

class UpgradeData {
public:
    UpgradeData() = default;
    UpgradeData(StatType statType, const MainDefinition* definition) : Type(statType), _definition(definition) {}

    void SetMainDefinition(const MainDefinition* definition) { _definition = definition; }
    const MainDefinition* MainDefinitionRecord() const { return _definition; }

    // The stat this track adds at its current level; 0 for a type that is not a track or without a record.
    int GetValue() const;

    StatType Type = StatType::Speed;
    int UpgradeLevel = 0;
    std::vector<ArticleVO> NextUpgradePrice;

private:
    const MainDefinition* _definition = nullptr;  // the current level's record, owned by Definitions; not saved
};

}  // namespace Game::Model
