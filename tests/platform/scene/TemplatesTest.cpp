// Object templates by resource path, folder loads of templates and sprites, and what a bad template does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Sprite.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/hotload/Runtime.hpp"
#include "platform/hotload/TemplateInstance.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using engine::GameObject;
using engine::Resources;

// Notes, when it wakes, whether the whole tree of its template already stands.
class Glow : public engine::Component
{
public:
    static engine::Component* Create(GameObject& object) { return object.AddComponent<Glow>(); }
    bool sawTree = false;

protected:
    void Awake() override
    {
        // The object made last, outside this branch of the tree.
        GameObject* branch = gameObject().parent();
        // Glow sits two levels below the template's root, so the root is the parent of its parent.
        // The null checks matter because another test puts Glow on a root object, where there is
        // no parent to ask.
        sawTree = branch != nullptr && branch->parent() != nullptr && branch->parent()->Find("MinimapIcon") != nullptr;
    }
};

// A component a code module offers.
class Spark : public engine::Component
{
public:
    static engine::Component* Create(GameObject& object) { return object.AddComponent<Spark>(); }
};

// Lives at namespace scope because the constexpr table below stores its address, which needs
// static storage. The 1 that follows it in the table is its number of entries and has to change
// with it.
constexpr hotload::FactoryEntry ModuleFactories[] = {{"Spark", &Spark::Create}};
const hotload::ModuleTable* SparkModule()
{
    // Static, so the returned pointer stays valid after the call.
    static constexpr hotload::ModuleTable table{hotload::AbiVersion, "Sparks", nullptr, 0, ModuleFactories, 1, nullptr};
    return &table;
}

// Spark is left out on purpose: the bundle test relies on this table not knowing it, and SetUp
// asserts a count of one.
void RegisterAll()
{
    engine::ComponentFactories::Add("Glow", &Glow::Create);
}

// Makes five objects: PlayerHead, Head, Glow, Spark and MinimapIcon. Spark is only an object name
// here, not the component. MinimapIcon comes last, outside the Head branch, which is what Glow
// looks for when it wakes.
const char* const HeadTemplate = R"({
  "name": "PlayerHead", "tag": "PlayerHead", "position": [1, 2, 0], "rotation": [0, 0, 90],
  "children": [
    { "name": "Head", "scale": [2, 2, 1],
      "sprite": { "sprite": "SnakeHeads/Round", "sortingLayer": "Snake", "sortingOrder": 5, "color": "#FF000080" },
      "children": [
        { "name": "Glow", "active": false, "sprite": { "sprite": "SnakeHeads/Round" }, "components": ["Glow"],
          "children": [ { "name": "Spark" } ] } ] },
    { "name": "MinimapIcon", "mesh": { "material": "Materials/Dot" } } ] })";

class TemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resources and ComponentFactories hold static state shared by the whole process, so
        // entries left by another test are dropped before this one adds its own. RegisterAll has
        // to follow Clear, or its entry would be lost.
        Resources::ClearMemoryEntries();
        Resources::SetRootFolder(folder.Path());
        engine::ComponentFactories::Clear();
        RegisterAll();
        ASSERT_EQ(engine::ComponentFactories::Count(), 1U);
        // The head template names this sprite, and a template whose sprite cannot be found is
        // refused, so both entries are needed.
        Resources::AddMemoryEntry("SnakeHeads/Round.sprite.json",
                                  R"({"width": 128, "height": 64, "pixelsPerUnit": 64})");
        Resources::AddMemoryEntry("Prefabs/PlayerHead.json", HeadTemplate);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the root folder is reset while the temporary
        // folder still exists.
        Resources::ClearMemoryEntries();
        Resources::SetRootFolder({});
        engine::ComponentFactories::Clear();
    }

    testing_support::TempFolder folder{"templates-test"};
    testing_support::LogCapture logs;
    engine::SceneManager manager;
};

TEST_F(TemplatesTest, ATemplateMakesItsTreeWithPosesRenderersAndComponents)
{
    GameObject& holder = manager.CreateGameObject("Holder");
    // The position passed in replaces the template's [1, 2, 0]. No rotation is passed, so the
    // template's 90 degrees about z remain.
    GameObject* head = manager.Instantiate("Prefabs/PlayerHead", &holder, engine::Vector3{5, 0, 0});
    ASSERT_NE(head, nullptr) << (logs.Errors().empty() ? "" : logs.Errors().front());
    EXPECT_EQ(head->name(), "PlayerHead");
    EXPECT_EQ(head->parent(), &holder);
    EXPECT_EQ(head->tag(), "PlayerHead");
    EXPECT_FLOAT_EQ(head->transform().position().x, 5) << "the given world position";
    EXPECT_FLOAT_EQ(head->transform().eulerAngles().z, 90);
    // The holder plus the five objects of the template.
    EXPECT_EQ(manager.ObjectCount(), 6U);

    GameObject* shape = head->Find("Head");
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->transform().localScale().x, 2);
    const auto* renderer = shape->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->spriteName(), "Round");
    EXPECT_FLOAT_EQ(renderer->spriteSize().x, 128);
    EXPECT_FLOAT_EQ(renderer->pixelsPerUnit(), 64);
    // The sprite is 64 pixels high at 64 pixels per unit, which makes 64 / 64 = 1 unit.
    EXPECT_FLOAT_EQ(renderer->sprite()->worldSize().y, 1);
    EXPECT_EQ(renderer->sortingLayerName(), "Snake");
    EXPECT_EQ(renderer->sortingOrder(), 5);
    // The last two digits of #FF000080 are the alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_FLOAT_EQ(renderer->color().a, 128.0F / 255.0F);
    EXPECT_TRUE(renderer->IsDrawn());

    GameObject* glow = head->Find("Head/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(glow->GetComponent<engine::SpriteRenderer>()->IsDrawn()) << "inactive objects are not drawn";
    ASSERT_NE(glow->GetComponent<Glow>(), nullptr);
    // True only if Awake ran after MinimapIcon was made. It also shows that the hook runs although
    // this object is inactive.
    EXPECT_TRUE(glow->GetComponent<Glow>()->sawTree);
    GameObject* icon = head->Find("MinimapIcon");
    ASSERT_NE(icon->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(icon->GetComponent<engine::MeshRenderer>()->materialName(), "Materials/Dot");
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(TemplatesTest, ALoadedTemplateIsMadeAgainAndAgain)
{
    const auto loaded = Resources::LoadAs<engine::ObjectTemplate>("Prefabs/PlayerHead");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "PlayerHead");
    EXPECT_EQ(loaded->source(), "Prefabs/PlayerHead");
    GameObject* first = manager.Instantiate(*loaded);
    // Passes no parent and no position, only a rotation, which replaces the template's 90 degrees
    // with 0.
    GameObject* second = manager.Instantiate(*loaded, nullptr, std::nullopt, engine::Quaternion::identity);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(second->transform().eulerAngles().z, 0);
    // Two copies of five objects; loading the template made none by itself.
    EXPECT_EQ(manager.ObjectCount(), 10U);
}

// Builds a chain of depth objects, L0 to L(depth - 1), each the only child of the one before.
// Nested(2) gives {"name":"L0","children":[{"name":"L1"}]}. Nested(33) therefore goes one level
// past the limit of 32, and its innermost object, L32, is the one reported.
std::string Nested(int depth)
{
    std::string text = R"({"name":"L0")";
    for (int i = 1; i < depth; ++i)
    {
        text += R"(,"children":[{"name":"L)" + std::to_string(i) + "\"";
    }
    for (int i = 1; i < depth; ++i)
    {
        text += "}]";
    }
    return text + "}";
}

// Builds a root with the given number of children, all named C. With 4096 children the root makes
// it 4097 objects, one too many, while the text stays near 53,000 bytes. That is below the limit
// of 65536, so the object count is what fails.
std::string Wide(int children)
{
    std::string text = R"({"name":"Root","children":[)";
    for (int i = 0; i < children; ++i)
    {
        text += std::string(i == 0 ? "" : ",") + R"({"name":"C"})";
    }
    return text + "]}";
}

TEST_F(TemplatesTest, ABadTemplateMakesNothingAndSaysWhereWithOneLine)
{
    struct Case
    {
        std::string path;
        std::string bytes; // "" leaves the resource missing
        // The whole expected log line: the resource path, then the object, then the reason.
        // Objects below the root are given by their path without the root's name, as in Head/Glow;
        // the root goes by its own name, and a nameless child by its index, as in #0.
        std::string line;
    };
    // Each case breaks one rule and keeps the others, so that the message can only come from that
    // rule. Big is well-formed JSON that is just too long. JsonDeep is 60000 bytes, under the size
    // limit, and is refused for its root without the nesting doing harm. 1e999 does not fit a
    // double and fails as JSON, whereas 1e300 fits a double but not a float and fails as a
    // position.
    const std::vector<Case> cases{
        {"Prefabs/None", "", "Prefabs/None: no such resource"},
        {"../Prefabs/PlayerHead", "", "../Prefabs/PlayerHead: unsafe path"},
        {"Prefabs/Big", R"({"name":"Big","tag":")" + std::string(70000, 'x') + "\"}", "Prefabs/Big: over 65536 bytes"},
        {"Prefabs/Text", "not json", "Prefabs/Text: not valid JSON"},
        {"Prefabs/Deep", Nested(33),
         "Prefabs/Deep: L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/L11/L12/L13/L14/L15/L16/L17/L18/L19/"
         "L20/L21/L22/L23/L24/L25/L26/L27/L28/L29/L30/L31/L32: objects nest deeper than 32"},
        {"Prefabs/Wide", Wide(4096), "Prefabs/Wide: C: more than 4096 objects"},
        {"Prefabs/JsonDeep", std::string(30000, '[') + std::string(30000, ']'),
         "Prefabs/JsonDeep: #root: not an object"},
        {"Prefabs/Tag", R"({"name":"A","children":[{"name":"B","tag":5}]})", "Prefabs/Tag: B: tag is not a text"},
        {"Prefabs/Inf", R"({"name":"A","position":[1e999,0,0]})", "Prefabs/Inf: not valid JSON"},
        {"Prefabs/Far", R"({"name":"A","position":[1e300,0,0]})", "Prefabs/Far: A: position is out of range"},
        {"Prefabs/Two", R"({"name":"A","scale":[1,1]})", "Prefabs/Two: A: scale is not a list of three numbers"},
        {"Prefabs/Glow", R"({"name":"P","children":[{"name":"Head","children":[{"name":"Glow","components":["X"]}]}]})",
         "Prefabs/Glow: Head/Glow: unknown component 'X'"},
        {"Prefabs/Sprite", R"({"name":"P","sprite":{"sprite":"SnakeHeads/Square"}})",
         "Prefabs/Sprite: P: sprite 'SnakeHeads/Square': no such resource"},
        {"Prefabs/Color", R"({"name":"P","sprite":{"color":"red"}})",
         "Prefabs/Color: P: color 'red' is not #RRGGBB or #RRGGBBAA"},
        {"Prefabs/Nameless", R"({"name":"P","children":[{"tag":"T"}]})", "Prefabs/Nameless: #0: missing name"},
    };
    for (const Case& c : cases)
    {
        // Two cases add no entry: one path leads to nothing, and the other is refused for its
        // leading ../ although the fixture has a template under the rest of the path.
        if (!c.bytes.empty())
        {
            Resources::AddMemoryEntry(c.path + ".json", c.bytes);
        }
        // The check below compares the whole list of errors, so lines from the previous case must
        // go first.
        logs.Clear();
        const std::size_t before = manager.ObjectCount();
        EXPECT_EQ(manager.Instantiate(c.path), nullptr) << c.path;
        // An unchanged count means that no part of a tree stays behind, even when the fault lies
        // in a grandchild, as in Prefabs/Glow.
        EXPECT_EQ(manager.ObjectCount(), before) << c.path;
        EXPECT_EQ(logs.Errors(), std::vector<std::string>{c.line}) << c.path;
    }
}

TEST_F(TemplatesTest, ABundleTemplateTakesComponentsFromTheModulesThenTheTable)
{
    hotload::DigestList digests;
    const std::string_view bytes = "Sparks";
    // Views the characters of a string literal, which last for the whole run. The same bytes are
    // hashed and later loaded, so the digest listed for Sparks.bytes matches.
    const std::span<const std::uint8_t> moduleBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    digests.Set("Sparks.bytes", hotload::DigestList::Sha256Hex(moduleBytes));
    hotload::StaticRuntime runtime(digests);
    // The bytes carry no code here; the module's table comes from the function registered under
    // its name, which has to happen before Load.
    runtime.Register("Sparks", &SparkModule);
    ASSERT_NE(runtime.Load("Sparks.bytes", moduleBytes), nullptr);

    const engine::ObjectTemplate bundled("Snake.template", R"({"name": "Snake", "children": [
        {"name": "Head", "sprite": {"sprite": "SnakeHeads/Round"}, "children": [
          {"name": "Glow", "components": ["Glow", "Spark"], "sprite": {"sprite": "SnakeHeads/Round"}}]}]})");
    // Glow's object asks for two components from different places: Spark is offered only by the
    // loaded module and Glow only by the shared table, so both have to be searched.
    GameObject* snake = hotload::TemplateInstance::Instantiate(bundled, runtime, manager);
    ASSERT_NE(snake, nullptr) << (logs.Errors().empty() ? "" : logs.Errors().front());
    GameObject* glow = snake->Find("Head/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow->GetComponent<Spark>(), nullptr) << "from the module";
    EXPECT_NE(glow->GetComponent<Glow>(), nullptr) << "from the table";
    EXPECT_EQ(glow->GetComponent<engine::SpriteRenderer>()->spriteName(), "Round");

    logs.Clear();
    const std::size_t before = manager.ObjectCount();
    // The manager's own Instantiate is not given the runtime, so the same template fails on Spark
    // and leaves the object count as it was.
    EXPECT_EQ(manager.Instantiate(bundled), nullptr) << "the table alone offers no Spark";
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"Snake.template: Head/Glow: unknown component 'Spark'"});
    EXPECT_EQ(manager.ObjectCount(), before);
}

TEST_F(TemplatesTest, TheOldFormOfNameAndComponentsStillReads)
{
    // A template with just a name and components, without children, pose or renderer, makes a
    // single object.
    const engine::ObjectTemplate old("App.template", R"({"name": "App", "components": ["Glow"]})");
    GameObject* app = manager.Instantiate(old);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->name(), "App");
    EXPECT_NE(app->GetComponent<Glow>(), nullptr);
}

TEST_F(TemplatesTest, AFolderGivesEachNameOnceInByteOrder)
{
    std::filesystem::create_directories(folder / "Foods/Deeper");
    folder.WriteFile("Foods/b.json", R"({"name":"b-file"})");
    folder.WriteFile("Foods/a.json", R"({"name":"a-file"})");
    folder.WriteFile("Foods/B.json", R"({"name":"B-file"})");
    folder.WriteFile("Foods/Deeper/c.json", R"({"name":"c"})");
    folder.WriteFile("Foods/Icon.sprite.json", R"({"width":2,"height":2})");
    folder.WriteFile("Foods/notes.txt", "not a template");
    // Has the same path as a file on disk. The memory entry wins and the name is still listed
    // once.
    Resources::AddMemoryEntry("Foods/a.json", R"({"name":"a-memory"})");
    Resources::AddMemoryEntry("Foods/Deeper/d.json", R"({"name":"d"})");

    std::vector<std::string> names;
    std::vector<std::string> bodies;
    for (const auto& loaded : Resources::LoadAll<engine::ObjectTemplate>("Foods"))
    {
        names.push_back(loaded->name());
        bodies.push_back(loaded->bytes());
    }
    // Names come from the file names, not from the JSON, hence "B" and not "B-file". Upper case
    // sorts before lower case in byte order. Subfolders, sprite files and other extensions are
    // left out.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(bodies[1], R"({"name":"a-memory"})");
    EXPECT_TRUE(logs.Errors().empty());

    // A slash at the end of the folder is accepted, and the sprite's name loses the whole
    // .sprite.json ending.
    const auto sprites = Resources::LoadAll<engine::Sprite>("Foods/");
    ASSERT_EQ(sprites.size(), 1U);
    EXPECT_EQ(sprites[0]->name(), "Icon");
}

TEST_F(TemplatesTest, AFolderLoadSkipsBadSpritesAndRefusesUnsafeFolders)
{
    std::filesystem::create_directories(folder / "Foods/CoinPickups");
    folder.WriteFile("Foods/CoinPickups/Energy-Silver.sprite.json", R"({"width":32,"height":32})");
    // Broken has a negative width and Huge is 70000 bytes long. Each costs one error line and is
    // skipped, while the good sprite beside them still loads.
    folder.WriteFile("Foods/CoinPickups/Broken.sprite.json", R"({"width":-1,"height":32})");
    folder.WriteFile("Foods/CoinPickups/Huge.sprite.json", std::string(70000, ' '));
    const auto sprites = Resources::LoadAll<engine::Sprite>("Foods/CoinPickups");
    ASSERT_EQ(sprites.size(), 1U);
    EXPECT_EQ(sprites[0]->name(), "Energy-Silver");
    // The file gives no pixelsPerUnit, so this is the default.
    EXPECT_FLOAT_EQ(sprites[0]->pixelsPerUnit(), 100);
    EXPECT_EQ(logs.Errors().size(), 2U);
    EXPECT_TRUE(logs.Contains("Foods/CoinPickups/Broken\": width and height"));
    EXPECT_TRUE(logs.Contains("Foods/CoinPickups/Huge\": over 65536 bytes"));

    logs.Clear();
    // A folder that climbs out with ../ gives an empty list and one error rather than an
    // exception.
    EXPECT_TRUE(Resources::LoadAll<engine::Sprite>("../Foods").empty());
    EXPECT_EQ(logs.Errors().size(), 1U);
}

TEST_F(TemplatesTest, AFolderOfTooManyNamesGivesTheFirstByName)
{
    std::filesystem::create_directories(folder / "Many");
    for (int i = 0; i < 4100; ++i)
    {
        // Padding to five digits makes byte order equal to number order. Without it "10" would
        // sort before "2", and the expected last name would be wrong.
        folder.WriteFile("Many/" + fmt::format("{:05}", i) + ".json", "{}");
    }
    const auto entries = Resources::LoadAll("Many", engine::ResourceKind::Template, 16);
    // Of the names 00000 to 04099 the first 4096 are kept, so the last is 04095. The choice goes
    // by name, not by the order in which the folder happens to list its files, and the whole cut
    // costs one error line.
    ASSERT_EQ(entries.size(), Resources::MaxFolderEntries);
    EXPECT_EQ(entries.front().name, "00000");
    EXPECT_EQ(entries.back().name, "04095");
    EXPECT_EQ(logs.Errors().size(), 1U);
}

} // namespace
