#pragma once

#include <memory>
#include <vector>

#include "simulation/IdIndexedList.h"
#include "simulation/NodeParent.h"

class ParentsContentSettings;

// Builds parents for new scenarios and the editor, coloured from the palette.
class ParentsFactory {
public:
    ParentsFactory() = delete;

    static std::unique_ptr<NodeParent> GetNeutralParent();
    static std::unique_ptr<NodeParent> GetPlayerParent();
    static std::unique_ptr<NodeParent> GetNewParent(int id);
    // Id one above the largest in the list; the list must not be empty.
    static std::unique_ptr<NodeParent> GetNewParent(const IdIndexedList<NodeParent>& currentParents);
    static std::vector<std::unique_ptr<NodeParent>> GetDefaultParentsCollection();

private:
    static std::unique_ptr<NodeParent> GetColoredParent(int id, bool neutral);
};
