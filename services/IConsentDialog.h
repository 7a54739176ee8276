#pragma once

#include <string>

#include "engine/core/Event.h"

// The consent dialog as the consent flow sees it: the widget on the root of the dialog's
// template. Accept is only reported while the tick box is ticked.
class IConsentDialog {
public:
    virtual ~IConsentDialog() = default;

    engine::Event<> OnAccept;
    engine::Event<> OnDecline;
    engine::Event<> OnCompleted;
    engine::Event<> OnDismissed;

    // Clears the tick box (accept disabled), names the form and fills the texts from the
    // mobile-services manager's consent texts.
    virtual void Construct(const std::string& formName, bool isDismissible) = 0;
    virtual void Show() = 0;
    virtual bool IsConstructed() const = 0;
    virtual bool IsDismissible() const = 0;
    // Removes the dialog's objects.
    virtual void Close() = 0;
};
