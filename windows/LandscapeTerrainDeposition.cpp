// The second terrain generator: mountains piled up from particles that roll downhill, their
// tops turned into craters, then smoothed along every row and column.
#include "windows/LandscapeTerrain.h"

#include "util/Misc.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kNeighbours = 8;
// Column and row offsets of the eight neighbours.
constexpr int kNeighbourColumn[kNeighbours] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int kNeighbourRow[kNeighbours] = {1, 0, -1, 0, -1, 1, -1, 1};
constexpr float kParticle = 1.0f;

struct Cell {
    int column = 0;
    int row = 0;
};

// A square field whose coordinates wrap around.
class Field {
public:
    Field(float* values, int n) : mValues(values), mN(n) {}
    float& operator[](Cell c) const { return mValues[c.row * mN + c.column]; }
    Cell Neighbour(Cell c, int direction) const {
        return {Wrap(c.column + kNeighbourColumn[direction]), Wrap(c.row + kNeighbourRow[direction])};
    }
    Cell Step(Cell c, int column, int row) const { return {Wrap(c.column + column), Wrap(c.row + row)}; }
    int Side() const { return mN; }

private:
    int Wrap(int i) const { return ((i % mN) + mN) % mN; }
    float* mValues;
    int mN;
};

// The cell where a particle dropped on from comes to rest: it moves on to the first
// neighbour (starting at a random one) lower by more than a particle. Its height falls at
// every move, so it never comes back to a cell it left: at most one move per cell.
Cell Roll(const Field& field, Cell from) {
    for (int moves = 0; moves < field.Side() * field.Side(); ++moves) {
        const int start = Misc::NextRandom() % kNeighbours;
        bool moved = false;
        for (int i = 0; i < kNeighbours && !moved; ++i) {
            const Cell next = field.Neighbour(from, (start + i) % kNeighbours);
            if (field[next] + kParticle < field[from]) {
                field[next] += kParticle;
                field[from] -= kParticle;
                from = next;
                moved = true;
            }
        }
        if (!moved) return from;
    }
    return from;
}

// Mirrors the connected region around the peak whose heights lie above level and not above
// top below the level (v becomes 2 level - v): the mountain's crater.
void MakeCrater(const Field& field, Cell peak, float top, float level) {
    std::vector<Cell> open{peak};
    while (!open.empty()) {
        const Cell c = open.back();
        open.pop_back();
        float& v = field[c];
        if (!(v > level && v <= top)) continue;
        v = 2.0f * level - v;
        open.push_back(field.Step(c, 1, 0));
        open.push_back(field.Step(c, -1, 0));
        open.push_back(field.Step(c, 0, 1));
        open.push_back(field.Step(c, 0, -1));
    }
}

void PileMountain(const Field& field, int turnEvery, int minParticles, int maxParticles, float k) {
    Cell drop;
    drop.column = Misc::NextRandom() % field.Side();
    drop.row = Misc::NextRandom() % field.Side();
    const int particles = static_cast<int>(Misc::RangedRandom(float(minParticles), float(maxParticles)));
    Cell peak = drop;
    float peakHeight = field[drop];
    for (int i = 0; i < particles; ++i) {
        if (turnEvery != 0 && i % turnEvery == 0) drop = field.Neighbour(drop, Misc::NextRandom() % kNeighbours);
        field[drop] += kParticle;
        const Cell rest = Roll(field, drop);
        if (field[rest] > peakHeight) {
            peak = rest;
            peakHeight = field[rest];
        }
    }
    MakeCrater(field, peak, peakHeight, peakHeight * (1.0f - k));
}

} // namespace

void FilterHeightBand(float* values, int stride, int count, float k) {
    if (values == nullptr || count <= 0) return;
    float v = values[0];
    for (int i = 1; i < count; ++i) {
        v = v * k + (1.0f - k) * values[i * stride];
        values[i * stride] = v;
    }
}

void FilterHeightField(float* field, int n, float k) {
    if (field == nullptr || n <= 0) return;
    for (int r = 0; r < n; ++r) FilterHeightBand(field + r * n, 1, n, k);
    for (int r = 0; r < n; ++r) FilterHeightBand(field + r * n + n - 1, -1, n, k);
    for (int c = 0; c < n; ++c) FilterHeightBand(field + c, n, n, k);
    for (int c = 0; c < n; ++c) FilterHeightBand(field + (n - 1) * n + c, -n, n, k);
}

void MakeTerrainDeposition(float* field, int n, int mountains, int turnEvery, int minParticles, int maxParticles,
                           float k) {
    if (field == nullptr || n <= 0) return;
    std::fill(field, field + n * n, 0.0f);
    const Field heights(field, n);
    for (int m = 0; m < mountains; ++m) PileMountain(heights, turnEvery, minParticles, maxParticles, k);
    FilterHeightField(field, n, k);
    NormalizeTerrain(field, n);
}
