#pragma once

#include <cstddef>

#include "tests/support/BattleFixture.h"

// A node of side 2 in the middle, with an enemy (3), an ally (2) and a neutral neighbour, its
// three lines in that order, the battle started.
struct StarMap {
    BattleFixture battle;
    int centre, enemy, ally, neutral;
    StarMap() {
        centre = battle.AddNode(2, 0, 0, 30);
        enemy = battle.AddNode(3, 4, 0, 10);
        ally = battle.AddNode(2, -4, 0, 10);
        neutral = battle.AddNode(0, 0, 4, 10);
        battle.Connect(centre, enemy);
        battle.Connect(centre, ally);
        battle.Connect(centre, neutral);
        battle.StartBattle();
    }
    MapConnection& Line(int index) { return battle.map->MapConnectionsCollection()[static_cast<std::size_t>(index)]; }
};
