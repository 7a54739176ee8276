#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulation/ChargeCollisions.h"

class MapConnection;
class MapNode;

// The packets of every line of a map in one array, each line's two lanes a stretch of it, and
// beside it one small record per line in the map's line order, so that the battle pass walks
// two flat arrays and no line object. A lane that outgrows its stretch moves to the end of the
// array with twice the room; the array is packed again in line order once the stretches left
// behind take more room than the packets.
class ChargeLanes {
public:
    struct Line {
        float length = 0.0f;
        std::uint32_t begin[2] = {0, 0};
        std::uint32_t count[2] = {0, 0};
        std::uint32_t capacity[2] = {0, 0};
        // The targets of the two lanes: the second node, then the first.
        MapNode* target[2] = {nullptr, nullptr};
        MapConnection* connection = nullptr;
        // The line still shows the packets as they were read from a save.
        bool keepsRestored = false;
    };

    // A lane as a plain run of packets, front first.
    struct Span {
        LaneCharge* first = nullptr;
        std::uint32_t size = 0;
        LaneCharge* begin() const { return first; }
        LaneCharge* end() const { return first + size; }
        LaneCharge& operator[](std::size_t i) const { return first[i]; }
        bool empty() const { return size == 0; }
    };

    std::uint32_t AddLine(MapConnection& connection) {
        Line line;
        line.connection = &connection;
        lines.push_back(line);
        return static_cast<std::uint32_t>(lines.size() - 1);
    }
    // Takes the line out; the lines after it move up one place.
    void RemoveLine(std::uint32_t index) {
        Line& line = lines[index];
        holes += line.capacity[0] + line.capacity[1];
        live -= line.count[0] + line.count[1];
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Clear() {
        lines.clear();
        charges.clear();
        live = 0;
        holes = 0;
    }
    void Reserve(std::size_t lineCount) { lines.reserve(lineCount); }

    std::size_t LineCount() const { return lines.size(); }
    Line& LineAt(std::uint32_t index) { return lines[index]; }
    const Line& LineAt(std::uint32_t index) const { return lines[index]; }
    Span Lane(std::uint32_t index, int lane) {
        Line& line = lines[index];
        return {charges.data() + line.begin[lane], line.count[lane]};
    }
    Span Lane(const Line& line, int lane) { return {charges.data() + line.begin[lane], line.count[lane]}; }
    std::size_t Live() const { return live; }
    // Bytes held for packets and lines, for the benchmarks.
    std::size_t HeldBytes() const { return charges.capacity() * sizeof(LaneCharge) + lines.capacity() * sizeof(Line); }

    void Push(std::uint32_t index, int lane, const LaneCharge& charge) {
        Insert(index, lane, lines[index].count[lane], charge);
    }
    void Insert(std::uint32_t index, int lane, std::uint32_t at, const LaneCharge& charge) {
        if (lines[index].count[lane] == lines[index].capacity[lane]) Grow(index, lane);
        Line& line = lines[index];
        LaneCharge* data = charges.data() + line.begin[lane];
        std::copy_backward(data + at, data + line.count[lane], data + line.count[lane] + 1);
        data[at] = charge;
        ++line.count[lane];
        ++live;
    }
    void Erase(Line& line, int lane, std::uint32_t at, std::uint32_t howMany = 1) {
        LaneCharge* data = charges.data() + line.begin[lane];
        std::copy(data + at + howMany, data + line.count[lane], data + at);
        line.count[lane] -= howMany;
        live -= howMany;
    }
    void ClearLane(std::uint32_t index, int lane) {
        live -= lines[index].count[lane];
        lines[index].count[lane] = 0;
    }

private:
    static constexpr std::uint32_t kFirstRoom = 4;

    void Grow(std::uint32_t index, int lane) {
        // Packed again first when what was left behind outweighs what is used.
        if (holes > 1024 && holes > charges.size() / 2) Pack();
        Line& line = lines[index];
        const std::uint32_t room = std::max(kFirstRoom, line.capacity[lane] * 2);
        const std::uint32_t begin = static_cast<std::uint32_t>(charges.size());
        charges.resize(charges.size() + room);
        std::copy(charges.begin() + line.begin[lane], charges.begin() + line.begin[lane] + line.count[lane],
                  charges.begin() + begin);
        holes += line.capacity[lane];
        line.begin[lane] = begin;
        line.capacity[lane] = room;
    }

    void Pack() {
        std::vector<LaneCharge> packed;
        packed.reserve(charges.size() - holes + charges.size() / 4);
        for (Line& line : lines) {
            for (int lane = 0; lane < 2; ++lane) {
                const std::uint32_t begin = static_cast<std::uint32_t>(packed.size());
                packed.insert(packed.end(), charges.begin() + line.begin[lane],
                              charges.begin() + line.begin[lane] + line.count[lane]);
                // Each lane keeps its room, so a steady battle does not pack again.
                packed.resize(begin + line.capacity[lane]);
                line.begin[lane] = begin;
            }
        }
        charges = std::move(packed);
        holes = 0;
    }

    std::vector<Line> lines;
    std::vector<LaneCharge> charges;
    std::size_t live = 0;
    std::size_t holes = 0;
};
