/*
 * Resets the engine before and after each test, so that neither inherits nodes or layouts from
 * another, and puts layout text straight under the scene's root.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/app/headless.h"
#include "engine/scene/component.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"

// An empty scene without the game, to put a layout on.
class StageTest : public testing::Test {
protected:
    void SetUp() override { Restart::ResetEverything(); }
    void TearDown() override { Restart::ResetEverything(); }

    static Node& Stage(std::string_view xml) {
        // The number goes on across tests, so each layout gets a name of its own.
        static int count = 0;
        const std::string name = "stage-" + std::to_string(++count);
        Layouts::Define(name, xml);
        return Layouts::Instantiate(name, Scene::root());
    }
};
