// The contradictions a table can hold that loading alone does not see: a level missing or twice, a model
// id twice, an empty power range, a material that does not exist, a value the rules cannot run with.
// Each is a warning; the game still uses what it can, as the queries define (the first row of a key).
#pragma once

#include <string>
#include <vector>

namespace Game::Model {

class Definitions;

namespace TableCheck {

// One line per contradiction, each starting with "Definition file <table>: ", in table order.
std::vector<std::string> Contradictions(const Definitions& definitions);

}  // namespace TableCheck
}  // namespace Game::Model
