// How a table column reaches a record field: the field's name (the column name of the files) and the
// member it fills. Exactly one of the two member pointers is set.
#pragma once

#include <string>
#include <string_view>

namespace Game::Model {

template <typename Record>
struct FieldBinding {
    std::string_view Name;
    int Record::*IntField = nullptr;
    std::string Record::*TextField = nullptr;
};

template <typename Record>
constexpr FieldBinding<Record> IntBinding(std::string_view name, int Record::*field) {
    return {name, field, nullptr};
}

template <typename Record>
constexpr FieldBinding<Record> TextBinding(std::string_view name, std::string Record::*field) {
    return {name, nullptr, field};
}

}  // namespace Game::Model
