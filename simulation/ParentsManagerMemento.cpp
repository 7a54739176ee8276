#include "simulation/ParentsManagerMemento.h"

#include "simulation/ParentsManager.h"

void ParentsManagerMemento::CreateMemento(const ParentsManager& sourceManager) {
    ownedParents.clear();
    parentsCollectionSaved.clear();
    for (const auto& parent : sourceManager.ParentsCollection()) parentsCollectionSaved.push_back(parent.get());
}

nlohmann::json ParentsManagerMemento::ToJson() const {
    nlohmann::json parents = nlohmann::json::array();
    for (const NodeParent* parent : parentsCollectionSaved) parents.push_back(parent->ToJson());
    return nlohmann::json{{"parentsCollectionSaved", parents}};
}

bool ParentsManagerMemento::FromJson(const nlohmann::json& json) {
    *this = ParentsManagerMemento{};
    if (!json.is_object() || !json.contains("parentsCollectionSaved") || !json["parentsCollectionSaved"].is_array()) {
        return false;
    }
    ParentsManagerMemento read;
    for (const nlohmann::json& saved : json["parentsCollectionSaved"]) {
        std::unique_ptr<NodeParent> parent = NodeParent::FromJson(saved);
        if (!parent) return false;
        read.parentsCollectionSaved.push_back(parent.get());
        read.ownedParents.push_back(std::move(parent));
    }
    *this = std::move(read);
    return true;
}
