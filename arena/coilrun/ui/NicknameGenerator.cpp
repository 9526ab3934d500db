/*
 * Picks random names from a built-in comma-separated list and creates labels that follow a game
 * object. The list is split once, on the first request, and later draws reuse the result. A new
 * label gets a controller holding the actor and its name; from then on the controller moves the
 * label in LateUpdate and destroys it once the followed object is gone.
 */
#include "arena/coilrun/ui/NicknameGenerator.hpp"

#include <vector>

#include "arena/coilrun/snakes/Snake.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"

namespace coilrun
{
namespace
{

constexpr std::string_view NameList =
    "Ziplo,Zipbit,Zipra,Zipnex,Zipdor,Zipfy,Zipmi,Zipzak,Zippo,Ziprin,Ziptu,Molo,Mobit,Mora,Monex,Modor,Mofy,Momi,"
    "Mozak,Mopo,Morin,Motu,Kalo,Kabit,Kara,Kanex,Kador,Kafy,Kami,Kazak,Kapo,Karin,Katu,Lulo,Lubit,Lura,Lunex,Ludor,"
    "Lufy,Lumi,Luzak,Lupo,Lurin,Lutu,Rolo,Robit,Rora,Ronex,Rodor,Rofy,Romi,Rozak,Ropo,Rorin,Rotu,Vexlo,Vexbit,Vexra,"
    "Vexnex,Vexdor,Vexfy,Vexmi,Vexzak,Vexpo,Vexrin,Vextu,Tilo,Tibit,Tira,Tinex,Tidor,Tify,Timi,Tizak,Tipo,Tirin,Titu,"
    "Nulo,Nubit,Nura,Nunex,Nudor,Nufy,Numi,Nuzak,Nupo,Nurin,Nutu,Salo,Sabit,Sara,Sanex,Sador,Safy,Sami,Sazak,Sapo,"
    "Sarin,Satu,Bolo,Bobit,Bora,Bonex,Bodor,Bofy,Bomi,Bozak,Bopo,Borin,Botu,Fenlo,Fenbit,Fenra,Fennex,Fendor,Fenfy,"
    "Fenmi,Fenzak,Fenpo,Fenrin,Fentu,Grilo,Gribit,Grira,Grinex,Gridor,Grify,Grimi,Grizak,Gripo,Gririn,Gritu,Halo,Habit,"
    "Hara,Hanex,Hador,Hafy,Hami,Hazak,Hapo,Harin,Hatu,Jolo,Jobit,Jora,Jonex,Jodor,Jofy,Jomi,Jozak,Jopo,Jorin,Jotu,"
    "Piplo,Pipbit,Pipra,Pipnex,Pipdor,Pipfy,Pipmi,Pipzak,Pippo,Piprin,Piptu,Qualo,Quabit,Quara,Quanex,Quador,Quafy,"
    "Quami,Quazak,Quapo,Quarin,Quatu,Rynlo,Rynbit,Rynra,Rynnex,Ryndor,Rynfy,Rynmi,Rynzak,Rynpo,Rynrin,Ryntu,Sollo,"
    "Solbit,Solra,Solnex,Soldor,Solfy,Solmi,Solzak,Solpo,Solrin,Soltu,Torlo,Torbit,Torra,Tornex,Tordor,Torfy,Tormi,"
    "Torzak,Torpo,Torrin,Tortu,Uxlo,Uxbit,Uxra,Uxnex";

const std::vector<std::string_view>& SplitNames()
{
    // Filled by the first call and kept afterwards. The views point into the NameList literal,
    // which lives as long as the program, so no name text is copied here.
    static const std::vector<std::string_view> s_names = []
    {
        std::vector<std::string_view> names;
        std::size_t start = 0;
        // The index runs one past the last character so that the final name, which has no comma
        // after it, is pushed too. "Ziplo,Zipbit" gives substr(0, 5) at i = 5 and substr(6, 6) at
        // i = 12.
        for (std::size_t i = 0; i <= NameList.size(); ++i)
        {
            if (i == NameList.size() || NameList[i] == ',')
            {
                names.push_back(NameList.substr(start, i - start));
                start = i + 1;
            }
        }
        return names;
    }();
    return s_names;
}

} // namespace

std::string_view NicknameGenerator::Names()
{
    return NameList;
}

std::string NicknameGenerator::GenerateNickname() const
{
    // The draw relies on Range leaving out its upper bound, since names.size() itself is no valid
    // index.
    const auto& names = SplitNames();
    return std::string(
        names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(names.size())))]);
}

void NicknameGenerator::CreateStickyNickname(engine::GameObject& actor)
{
    engine::GameObject& label =
        gameObject().manager().CreateGameObject(actor.name() + "_Nickname", nicknameParent.Get());
    label.transform().SetPosition(actor.transform().position());
    auto* controller = label.AddComponent<NicknameController>();
    // An actor without a Snake still gets a label, with an empty name.
    const auto* snake = actor.GetComponent<Snake>();
    controller->UpdateNicknameData(&actor, snake != nullptr ? snake->GetNickname() : std::string());
}

void NicknameController::UpdateNicknameData(engine::GameObject* actor, std::string name)
{
    targetToFollow = actor;
    nameToDisplay = std::move(name);
    // With a null actor the stored name changes but nameUI keeps its former text.
    if (actor != nullptr)
    {
        nameUI = nameToDisplay;
    }
}

void NicknameController::LateUpdate()
{
    engine::GameObject* target = targetToFollow.Get();
    if (target == nullptr)
    {
        // Destroys the whole label object, not just this component; the return keeps the null
        // target from being used below.
        gameObject().manager().Destroy(&gameObject());
        return;
    }
    gameObject().transform().SetPosition(target->transform().position() + engine::Vector3{0, 2.0F, 0});
}

} // namespace coilrun
