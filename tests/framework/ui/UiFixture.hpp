/*
 * Gives UI tests fresh process-wide singletons, the design package they build from and a trace of
 * calls. SetUp and TearDown both go through Reset, so state is dropped on either side of a test.
 * The trace is static, because views and controllers write to it without knowing the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/TextLookup.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "tests/support/LogCapture.hpp"

namespace ui_tests
{

// The designs the framework tests build from.
inline constexpr const char* TestPackage = R"({
  "name": "Main",
  "components": [
    { "name": "ViewA", "children": [ { "kind": "text", "name": "Txt", "text": "a", "data": "KEY_A" } ] },
    { "name": "ViewB" },
    { "name": "ViewC" },
    { "name": "Shop",
      "children": [
        { "kind": "button", "name": "BtnBuy", "data": "BUY",
          "children": [ { "kind": "text", "name": "title", "autoSize": "none" },
                        { "kind": "text", "name": "TxtPrice", "data": "PRICE", "autoSize": "none" } ] },
        { "kind": "component", "name": "ComWallet", "component": "Wallet" },
        { "kind": "text", "name": "TxtTitle", "text": "title", "autoSize": "none", "data": "TITLE" },
        { "kind": "label", "name": "LblName", "data": "NAME" },
        { "kind": "text", "name": "TxtPlain", "text": "plain", "autoSize": "none" },
        { "kind": "image", "name": "Icon" }
      ],
      "transitions": ["open"],
      "controllers": [ { "name": "tab", "pages": ["coins", "skins"] } ] },
    { "name": "Wallet", "children": [ { "kind": "list", "name": "ListWallet" }, { "kind": "text", "name": "TxtCoin" } ] }
  ]
})";

// A fresh world, scene manager, UI root and package registry, with the test package in the resource store and
// the log captured.
class UiFixture : public ::testing::Test
{
public:
    // Static, so it can also be called midway through a test. It removes the test package too, so
    // the caller must add the entry again before building views.
    static void Reset()
    {
        mox::core::MoxWorld::ResetForTests();
        mox::core::MoxWorld::Awake();
        uikit::PackageRegistry::Instance().RemoveAllPackages();
        uikit::Root::Instance().ResetForTests();
        engine::Resources::ClearMemoryEntries();
        mox::ui::TextLookup::Reset();
        // Comes last, so that entries written by hooks during the steps above are dropped too.
        Trace().clear();
    }

public:
    void SetUp() override
    {
        Reset();
        // The key has the .json ending, while skins and AddPackage name the path without it.
        engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", TestPackage);
    }

    void TearDown() override
    {
        Reset();
        // Reset does not touch the screen size, which some tests change, so it is put back here.
        uikit::Screen::SetSize(1920, 1080);
    }

    static void TraceFor(std::string entry) { Trace().push_back(std::move(entry)); }
    static void ClearTrace() { Trace().clear(); }

    // What the test views did, in order: "A.OnEnter", ...
    static std::vector<std::string>& Trace()
    {
        static std::vector<std::string> trace;
        return trace;
    }

    // GoogleTest makes a new fixture object for each test, so this member and the log exist from
    // before SetUp until after TearDown.
    engine::SceneManager scenes;
    testing_support::LogCapture log;
};

} // namespace ui_tests
