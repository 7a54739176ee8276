#pragma once

// What a packet's collision shape can touch: a node drawing or another packet's drawing. The
// shapes carry their kind as the overlap layer, so a packet can tell them apart from anything
// else in the overlap world.
class IChargeCollidable {
public:
    enum class CollidableType { NODE = 1, CHARGE = 2 };

    // Overlap layers of the two kinds of drawings.
    static constexpr int NODE_LAYER = static_cast<int>(CollidableType::NODE);
    static constexpr int CHARGE_LAYER = static_cast<int>(CollidableType::CHARGE);

    virtual ~IChargeCollidable() = default;
    virtual void Collide(int charge, int senderParentId) = 0;
    virtual CollidableType GetType() const = 0;
    virtual int GetID() const = 0;
};
