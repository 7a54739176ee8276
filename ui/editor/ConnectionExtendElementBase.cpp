/*
 * Keeps a button over the midpoint of a map connection and passes its presses on. Initialize
 * stores the connection and handler, subscribes to the button, then places and refreshes the
 * element at once; Update repeats both steps each frame, so the button follows camera and node
 * movement. Subclasses override RefreshElement to show their own data.
 */
#include "ui/editor/ConnectionExtendElementBase.h"

#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "ui/framework/ButtonBase.h"

void ConnectionExtendElementBase::Initialize(MapConnection& connection,
                                             std::function<void(MapConnection&)> onButtonClicked) {
    currentConnection = &connection;
    OnButtonClickedHandler = onButtonClicked ? std::move(onButtonClicked) : [](MapConnection&) {};
    // A repeated Initialize must not subscribe twice, or one press would run the handler twice.
    // The lambda reads the members at press time, so the existing subscription serves the new
    // connection and handler.
    if (button != nullptr && !clickSubscribed) {
        clickSubscribed = true;
        button->OnClick().Subscribe(this, [this] {
            if (currentConnection != nullptr) OnButtonClickedHandler(*currentConnection);
        });
    }
    PlaceOnConnection();
    RefreshElement();
}

void ConnectionExtendElementBase::Start() { PlaceOnConnection(); }

void ConnectionExtendElementBase::Update() {
    PlaceOnConnection();
    RefreshElement();
}

void ConnectionExtendElementBase::OnDestroy() {
    if (button != nullptr && clickSubscribed) button->OnClick().Unsubscribe(engine::HandlerKey{this, nullptr});
    clickSubscribed = false;
}

void ConnectionExtendElementBase::PlaceOnConnection() {
    if (follower == nullptr || currentConnection == nullptr) return;
    const MapNode* first = currentConnection->FirstNodeReference();
    const MapNode* second = currentConnection->SecondNodeReference();
    const engine::Camera* camera = engine::Camera::Main();
    if (first == nullptr || second == nullptr || camera == nullptr) return;
    const engine::Vector3 middle = (first->MapPostion() + second->MapPostion()) * 0.5f;
    const engine::Vector2 screenSize = GetEngine().ScreenSize();
    const engine::Vector2 onScreen = camera->WorldToScreenPoint(middle, screenSize);
    const engine::Vector2 reference = engine::Canvas::ScreenToReference(onScreen, screenSize);
    // Shifts the origin from the corner to the centre: a point at half the reference size gets
    // position 0.
    follower->SetAnchoredPosition({reference.x - engine::RectTransform::kReferenceSize.x * 0.5f,
                                   reference.y - engine::RectTransform::kReferenceSize.y * 0.5f});
}
