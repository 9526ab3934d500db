// The class scanner over hand-made class tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ClassEnumerator.hpp"

namespace
{

struct SkinAttr
{
};
struct OtherAttr
{
};
struct IView
{
};
struct BaseView : IView
{
};
struct LoginView : BaseView
{
};
struct ShopView : BaseView
{
};
struct Plain
{
};
struct Orphan
{
};
// A base for the second table only, where it is named but not registered. The table decides what
// the bases are, not C++: LoginView is given Missing there without deriving from it.
struct Missing
{
};

TEST(ClassEnumeratorTest, ScansTheRegistryByAttributeInterfaceAbstractAndModule)
{
    using kest::ClassInfo;
    const std::type_index skin = typeid(SkinAttr);
    kest::ClassRegistry::RegisterAll({
        ClassInfo::Of<IView>("IView", "Kest.Framework", {}, {}, true),
        ClassInfo::Of<BaseView>("BaseView", "Kest.Framework", {skin}, {typeid(IView)}, true),
        ClassInfo::Of<LoginView>("LoginView", "Kest.Lobby", {}, {typeid(BaseView)}),
        ClassInfo::Of<ShopView>("ShopView", "Kest.Lobby", {skin, typeid(OtherAttr)}, {typeid(BaseView)}),
        ClassInfo::Of<Plain>("Plain", "Kest.Lobby", {skin}),
        ClassInfo::Of<Orphan>("Orphan", "Tools", {skin}),
    });
    auto names = [](const kest::ClassEnumerator& e)
    {
        std::vector<std::string> out;
        for (const auto& info : e.results())
        {
            out.emplace_back(info->Name);
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(kest::ClassEnumerator(skin, std::nullopt, "Kest.Lobby", false, false, false)),
              (Names{"ShopView", "Plain"}));
    // With the fifth argument set, a class also counts when a base has the attribute: LoginView
    // has none of its own but gets it from BaseView. Plain has one but does not reach IView, so it
    // drops out.
    EXPECT_EQ(names(kest::ClassEnumerator(skin, std::type_index(typeid(IView)), "Kest.Lobby", false, true, false)),
              (Names{"LoginView", "ShopView"}));
    // The fourth argument leaves out abstract classes, so BaseView is missing here and comes back
    // in the next scan, where it is false.
    EXPECT_EQ(names(kest::ClassEnumerator(skin, std::type_index(typeid(IView)), "", true, true, true)),
              (Names{"LoginView", "ShopView"}));
    EXPECT_EQ(names(kest::ClassEnumerator(skin, std::type_index(typeid(IView)), "", false, true, true)),
              (Names{"BaseView", "LoginView", "ShopView"}));
    EXPECT_EQ(names(kest::ClassEnumerator(skin, std::nullopt, "Tools", false, false, false)), (Names{"Orphan"}));

    // A base that is not registered ends the scan; what was found stays.
    kest::ClassRegistry::RegisterAll({
        ClassInfo::Of<Plain>("Plain", "Kest.Lobby", {skin}),
        ClassInfo::Of<LoginView>("LoginView", "Kest.Lobby", {}, {typeid(Missing)}),
        ClassInfo::Of<ShopView>("ShopView", "Kest.Lobby", {skin}),
    });
    // Plain is taken first. LoginView has no attribute of its own, so its base is looked up and
    // not found, and ShopView is not reached although it has the attribute.
    EXPECT_EQ(names(kest::ClassEnumerator(skin, std::nullopt, "Kest.Lobby", false, true, false)), (Names{"Plain"}));
    // The registry outlives the test, so it is emptied for whatever runs next.
    kest::ClassRegistry::RegisterAll({});
}

} // namespace
