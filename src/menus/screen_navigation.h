#pragma once
// The menu's screen navigation: a screen that records itself on the menu's stack when shown,
// a back button that returns to the screen below, and a button that shows one fixed screen.
#include <string>

#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

class KDR_UIelementListener : public Behaviour {
public:
    std::string ElementName;

    void AddElementToTheList();

    static void Describe(TypeBuilder<KDR_UIelementListener>& t);
};

class KDR_BackButton : public Behaviour {
public:
    std::string ElementCatagory;

    void MoveBackToLastPannel();

    static void Describe(TypeBuilder<KDR_BackButton>& t);
};

class KDR_ShowUiEllement : public Behaviour {
public:
    std::string category;
    std::string UiElementName;

    void ShowUIElement();

    static void Describe(TypeBuilder<KDR_ShowUiEllement>& t);
};

}  // namespace sk
