/*
 * Checks and stores a grid of height samples, then answers for any column and row by clamping to
 * the nearest edge sample.
 */
#include "engine/physics/height_field.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

HeightField::HeightField(int columns, int rows, float cellSize, glm::vec3 origin, std::vector<float> heights)
    : _columns(columns), _rows(rows), _cellSize(cellSize), _origin(origin), _heights(std::move(heights)) {
    if (columns < 2 || rows < 2) {
        throw std::invalid_argument("HeightField: at least 2 x 2 samples");
    }
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0.0f)) {
        throw std::invalid_argument("HeightField: the cell size must be above 0");
    }
    // Counts _heights, since the parameter was moved from; the 2 x 2 check above keeps both casts
    // from seeing a negative number.
    if (_heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        throw std::invalid_argument("HeightField: rows x columns heights expected");
    }
}

float HeightField::HeightAt(int column, int row) const {
    column = std::clamp(column, 0, _columns - 1);
    row = std::clamp(row, 0, _rows - 1);
    // Row by row: with 5 columns, column 3 of row 2 is index 13.
    return _origin.y + _heights[static_cast<std::size_t>(row) * _columns + column];
}

glm::vec3 HeightField::PointAt(int column, int row) const {
    return glm::vec3(_origin.x + column * _cellSize, HeightAt(column, row), _origin.z + row * _cellSize);
}

}  // namespace Engine
