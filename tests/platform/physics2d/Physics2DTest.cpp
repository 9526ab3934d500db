/*
 * Checks contacts, overlap queries and raycasts of the 2D physics. Make puts a collider and a
 * ContactLog on a new object; Physics2D::Step finds the overlapping pairs and calls the listeners,
 * which append "own>other" to the fixture's one log in the order of the calls. A pair needs at
 * least one contact source. Small scenes are checked against distances worked out by hand, and the
 * last test compares the grid with the brute-force search.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/physics2d/Physics2D.hpp"

namespace
{

using physics2d::Collider2D;
using physics2d::Physics2D;

// Notes every contact its object hears as "own>other".
class ContactLog : public engine::Component, public physics2d::ContactListener
{
public:
    std::vector<std::string>* log = nullptr;
    bool switchOtherOff = false;
    bool destroyBothAtOnce = false;

    void OnContactBegin(Collider2D& own, Collider2D& other) override
    {
        // Written first, because the names are out of reach once the objects are destroyed.
        log->push_back(own.gameObject().name() + ">" + other.gameObject().name());
        if (switchOtherOff)
        {
            other.SetEnabled(false);
        }
        if (destroyBothAtOnce)
        {
            // Fetched while own still exists. This component sits on own's object, so that object
            // goes last and no member is touched afterwards.
            engine::SceneManager& scenes = own.gameObject().manager();
            scenes.DestroyImmediate(&other.gameObject());
            scenes.DestroyImmediate(&own.gameObject());
        }
    }
};

class Physics2DTest : public ::testing::Test
{
protected:
    void SetUp() override { scenes.SetPlaying(true); }
    // The switch is static, so a test that turns the grid off would otherwise leave it off for the
    // next.
    void TearDown() override { Physics2D::SetUseGrid(true); }

    template <class Shape = physics2d::CircleCollider2D>
    Collider2D* Make(const std::string& name, float x, float y, bool source = false, int layer = 0)
    {
        // The order of the Make calls matters: expected events and ties follow the collider ids,
        // lower first.
        engine::GameObject& object = scenes.CreateGameObject(name);
        object.transform().SetPosition({x, y, 0});
        object.SetLayer(layer);
        Collider2D* collider = object.AddComponent<Shape>();
        collider->SetContactSource(source);
        object.AddComponent<ContactLog>()->log = &log;
        return collider;
    }

    engine::SceneManager scenes;
    std::vector<std::string> log;
};

TEST_F(Physics2DTest, EachNewPairBeginsOnceToBothObjectsInIdOrder)
{
    // The circles have radius 0.5, so they overlap below a distance of 1: head to food is 0.8,
    // head to other about 0.71, food to other about 0.58.
    Collider2D* head = Make("head", 0, 0, true);
    Make("food", 0.8F, 0);
    Make("other", 0.5F, 0.5F, true);
    Make("far", 10, 10);
    Make("a", 20, 20); // two plain colliders never pair
    Make("b", 20, 20);
    Physics2D::Step();
    const std::vector<std::string> first = {"head>food",  "food>head",  "head>other",
                                            "other>head", "food>other", "other>food"};
    EXPECT_EQ(log, first);
    log.clear();
    Physics2D::Step();
    EXPECT_TRUE(log.empty()) << "pairs that went on overlapping begin no contact";
    // Moving away ends head's two pairs. Food and other still overlap, so the return begins only
    // head's pairs again.
    head->gameObject().transform().SetPosition({5, 5, 0});
    Physics2D::Step();
    head->gameObject().transform().SetPosition({0, 0, 0});
    Physics2D::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"head>food", "food>head", "head>other", "other>head"}));
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersDropOut)
{
    Make("head", 0, 0, true);
    Collider2D* off = Make("off", 0.5F, 0);
    Collider2D* hidden = Make("hidden", -0.5F, 0);
    Collider2D* gone = Make("gone", 0, 0.5F);
    off->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    scenes.Destroy(&gone->gameObject());
    Physics2D::Step();
    EXPECT_TRUE(log.empty());
    // The circle reaches all four positions and the mask takes every layer, so the single result
    // is head.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5, ~0U).size() == 1);
    EXPECT_EQ(Physics2D::PairCount(), 0U);
}

TEST_F(Physics2DTest, AColliderSwitchedOffByAContactHearsNoMoreThatStep)
{
    // Two heads touch one food in one step: the first eats it (switching it off), the second never hears it.
    Collider2D* first = Make("first", -0.5F, 0, true);
    // At (0.5, 0.9) it is about 0.86 from the food but 1.35 from first, so the two heads do not
    // pair.
    Make("second", 0.5F, 0, true)->gameObject().transform().SetPosition({0.5F, 0.9F, 0});
    Make("food", 0, 0.2F);
    first->gameObject().GetComponent<ContactLog>()->switchOtherOff = true;
    Physics2D::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first>food"}));
}

TEST_F(Physics2DTest, AListenerMayDestroyBothObjectsAtOnce)
{
    Collider2D* first = Make("first", 0, 0, true);
    Make("food", 0.2F, 0);
    Make("more", -0.2F, 0);
    first->gameObject().GetComponent<ContactLog>()->destroyBothAtOnce = true;
    Physics2D::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first>food"}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 5, ~0U).size(), 1U) << "only 'more' is left";
    Physics2D::Step();
    EXPECT_EQ(Physics2D::ColliderCount(), 1U);
}

TEST_F(Physics2DTest, RaycastFindsTheNearestHitOnTheMask)
{
    Make("near", 3, 0, false, 8);
    Make("nearTwin", 3, 0, false, 8);
    Make<physics2d::BoxCollider2D>("wall", 6, 0, false, 8);
    Make("food", 1.5F, 0, false, 9);
    Physics2D::Step();
    // The direction has length 2, yet distances are in world units: 3 minus the radius 0.5 gives
    // 2.5. The food is nearer but on layer 9, outside the mask.
    const auto hit = Physics2D::Raycast({0, 0}, {2, 0}, 6.5F, 1U << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near") << "ties go to the lower id";
    EXPECT_FLOAT_EQ(hit->distance, 2.5F);
    EXPECT_FLOAT_EQ(hit->point.x, 2.5F);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 6.5F, 1U << 8));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4F, 1U << 8)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 6.5F, ~0U));
    // Starting inside the wall counts as a hit at distance 0.
    const auto inside = Physics2D::Raycast({6, 0}, {0, 1}, 1, 1U << 8);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->distance, 0.0F);
    const auto box = Physics2D::Raycast({6, 3}, {0, -1}, 6.5F, 1U << 8);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->collider->gameObject().name(), "wall");
    EXPECT_FLOAT_EQ(box->distance, 2.5F);
}

TEST_F(Physics2DTest, GridAnswersAsBruteForceOverTenThousandColliders)
{
    engine::Random::InitState(11);
    std::vector<Collider2D*> sources;
    for (int i = 0; i < 10000; ++i)
    {
        const float x = engine::Random::Range(-100.0F, 100.0F);
        const float y = engine::Random::Range(-100.0F, 100.0F);
        const bool source = i % 100 == 0;
        Collider2D* made = i % 7 == 0 ? Make<physics2d::BoxCollider2D>(fmt::format("c{}", i), x, y, source, 8 + i % 2)
                                      : Make(fmt::format("c{}", i), x, y, source, 8 + i % 2);
        made->gameObject().transform().SetLocalScale({engine::Random::Range(0.5F, 3.0F), 1, 1});
    }
    auto answers = [&]
    {
        std::vector<std::uint64_t> out;
        // Reseeding makes both calls ask the same 64 questions. The zero pushed after each overlap
        // list marks its end, so a collider cannot slip unnoticed from one answer into the next.
        engine::Random::InitState(5);
        for (int q = 0; q < 64; ++q)
        {
            const engine::Vector2 at{engine::Random::Range(-100.0F, 100.0F), engine::Random::Range(-100.0F, 100.0F)};
            for (Collider2D* found : Physics2D::OverlapCircleAll(at, 8.5F, 1U << 8))
            {
                out.push_back(found->colliderId());
            }
            out.push_back(0);
            const auto dir = engine::Random::InsideUnitSphere();
            const auto hit = Physics2D::Raycast(at, {dir.x, dir.y}, 6.5F, ~0U);
            out.push_back(hit ? hit->collider->colliderId() : 0);
        }
        return out;
    };
    Physics2D::Step();
    const std::size_t gridPairs = Physics2D::PairCount();
    const std::vector<std::string> gridLog = log;
    const auto grid = answers();
    // Pairs that already overlap begin no contact, so the colliders are all switched off, stepped
    // and switched on again; otherwise the second log would stay empty.
    Physics2D::SetUseGrid(false);
    for (auto* object : scenes.FindObjectsOfType<Collider2D>())
    {
        object->SetEnabled(false);
    }
    Physics2D::Step(); // every pair ends
    for (auto* object : scenes.FindObjectsOfType<Collider2D>())
    {
        object->SetEnabled(true);
    }
    log.clear();
    Physics2D::Step();
    // Guards against two empty results counting as agreement.
    EXPECT_GT(gridPairs, 0U);
    EXPECT_EQ(Physics2D::PairCount(), gridPairs);
    EXPECT_EQ(log, gridLog);
    EXPECT_EQ(answers(), grid);
}

} // namespace
