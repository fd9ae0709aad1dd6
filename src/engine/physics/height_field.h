// A grid of heights: columns along x, rows along z, cellSize apart, the first sample at origin (x, z)
// with heights added to origin.y. Each cell is two triangles split along its (0, 0)-(1, 1) diagonal.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class HeightField {
public:
    HeightField() = default;
    // heights: rows x columns values, row by row (z), each row along x. At least 2 x 2 samples, a
    // positive cell size and a matching count, else std::invalid_argument.
    HeightField(int columns, int rows, float cellSize, glm::vec3 origin, std::vector<float> heights);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    float CellSize() const { return _cellSize; }
    glm::vec3 Origin() const { return _origin; }
    bool Empty() const { return _heights.empty(); }

    // The sample's world height (origin.y included); column and row are clamped to the grid.
    float HeightAt(int column, int row) const;
    // The world point of a sample.
    glm::vec3 PointAt(int column, int row) const;

private:
    int _columns = 0;
    int _rows = 0;
    float _cellSize = 1.0f;
    glm::vec3 _origin{0.0f};
    std::vector<float> _heights;
};

}  // namespace Engine
