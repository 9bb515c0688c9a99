#pragma once

#include "core/managers/GameManager.h"

// A game manager that only publishes its state (set by the test): no start-up runs, focus and quit do
// nothing.
class PublishingGameManager : public QF::Core::Managers::GameManager
{
protected:
    void OnCreated() override { InitializeSingleton(); }
    void OnAppFocus(bool) override {}
    void OnAppQuit() override {}
};
