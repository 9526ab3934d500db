/*
 * Folds the simulation state into one running 64-bit hash, one field after another, so both the
 * values and the order in which they are added decide the result. Helpers each add one part of the
 * state, and SharedState runs them in a fixed order: frame, match, snakes, food, pending messages.
 * Local continues from that same running value with the client's own fields, while GroupHashes
 * runs the same helpers from fresh start values. Reading is all this code does to the context, and
 * it expects the match, its state and the message queue to exist.
 */
#include "match/sim/SimHash.hpp"

#include "match/sim/FoodSystem.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"

namespace client
{

namespace
{

// The running hash. Each Add depends on what was added before, so swapping two calls changes the
// result even when the values are the same.
class Fnv
{
public:
    void Add(std::uint32_t value)
    {
        // Bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order: 0x01020304 is fed as 04, 03, 02, 01.
        for (int i = 0; i < 4; ++i)
        {
            m_hash ^= (value >> (8 * i)) & 0xFFu;
            m_hash *= 0x100000001B3ULL;
        }
    }
    void Add(std::int32_t value) { Add(static_cast<std::uint32_t>(value)); }
    // Widened to a whole word, so false still feeds four zero bytes and moves the hash on.
    void Add(bool value) { Add(value ? 1u : 0u); }
    // Raw bits, not value: two floats that compare equal but differ in bits, such as +0 and -0,
    // hash differently.
    void Add(kest::tessel::DFloat value) { Add(value.u); }
    void Add(const kest::tessel::DVector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Add(Enum value) { Add(static_cast<std::int32_t>(value)); }
    template <std::size_t N>
    void AddBits(const std::array<bool, N>& flags)
    {
        // Packs the flags into one word, flag i at bit i: {true, false, true} gives 1 | 4 = 5. The
        // shift limits N to 32.
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < N; ++i)
        {
            bits |= flags[i] ? (1u << i) : 0u;
        }
        Add(bits);
    }
    template <std::size_t N>
    void Add(const std::array<std::int32_t, N>& values)
    {
        for (const std::int32_t v : values)
        {
            Add(v);
        }
    }

    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325ULL;
};

// A state's type and StartFrame, then whether a pending state follows and, if so, its type and StartFrame.
template <class State, class Type>
void AddChain(Fnv& h, const State& state, Type State::*type)
{
    // The current state must not be null. Only the first pending state is followed, not a longer
    // chain behind it.
    h.Add(state.*type);
    h.Add(state.StartFrame);
    h.Add(state.Next != nullptr);
    if (state.Next != nullptr)
    {
        h.Add(state.Next->*type);
        h.Add(state.Next->StartFrame);
    }
}

// Stands in for a snake pointer, since addresses differ from process to process. Null becomes -1.
std::int32_t IdOf(const PlayerComponent* snake)
{
    return snake != nullptr ? snake->ID : -1;
}

void AddSnake(Fnv& h, const PlayerComponent& s)
{
    h.Add(s.ID);
    h.Add(s.Dead);
    h.Add(s.Position);
    h.Add(s.Rotation.x);
    h.Add(s.Rotation.y);
    h.Add(s.Rotation.z);
    h.Add(s.Rotation.w);
    h.Add(s.MoveInput);
    h.Add(s.MoveInputID);
    h.Add(s.MoveInputChanged);
    h.Add(s.MoveInputChangedFrame);
    h.Add(s.FindTargetCd);
    h.Add(s.FindSafeCd);
    h.AddBits(s.Button);
    h.AddBits(s.ButtonClicked);
    h.AddBits(s.ButtonDown);
    h.AddBits(s.ButtonClick);
    h.Add(s.ButtonDownFrame);
    h.Add(s.ButtonUpFrame);
    h.Add(s.ButtonClickInterval);
    h.Add(s.StateChanged);
    // PlayerState and MatchState name their type field differently, so the member to read is
    // passed in.
    AddChain(h, *s.State, &PlayerState::BehaviourType);
    h.Add(s.State->Velocity);
    h.Add(s.Boost);
    h.Add(s.Magnet);
    h.Add(s.MagnetStartFrame);
    h.Add(s.EatFoodCounter);
    h.Add(s.Coin);
    // Whether a value is present goes in first, so that no coin count at death and a count of 0
    // hash differently.
    h.Add(s.CoinAtDeath.has_value());
    h.Add(s.CoinAtDeath.value_or(0));
    h.Add(s.BodyLength);
    // Only the first BodyLength segments count; whatever is left in Bodies beyond them cannot make
    // two equal snakes differ. Bodies must hold at least BodyLength entries.
    for (std::int32_t i = 0; i < s.BodyLength; ++i)
    {
        const Body& body = s.Bodies[static_cast<std::size_t>(i)];
        h.Add(body.Position);
        h.Add(body.Target);
    }
}

// Adds the pending messages that belong to the shared state. Other ids, and a message whose class
// does not match its id, add nothing, so local ones such as the camera messages leave Shared
// unchanged.
void AddSharedMessage(Fnv& h, const GameMessage& message)
{
    switch (message.id)
    {
        case Defines::MSG_PlayerStateChanged:
            if (const auto* m = dynamic_cast<const PlayerStateChangedMessage*>(&message))
            {
                h.Add(m->id);
                h.Add(m->who);
                // Previous state first, then the new one. A null state feeds None and 0, so the
                // message takes the same number of words either way.
                for (const PlayerState* state : {m->prevState, m->state})
                {
                    h.Add(state != nullptr ? state->BehaviourType : PlayerBehaviourType::None);
                    h.Add(state != nullptr ? state->StartFrame : 0);
                }
            }
            return;
        case Defines::MsgSnakeDeath:
            if (const auto* m = dynamic_cast<const SnakeDeathMessage*>(&message))
            {
                h.Add(m->id);
                h.Add(IdOf(m->PlayerComponent));
            }
            return;
        case Defines::MsgSnakeBoost:
            if (const auto* m = dynamic_cast<const SnakeBoostMessage*>(&message))
            {
                h.Add(m->id);
                h.Add(IdOf(m->PlayerComponent));
                h.Add(m->Boost);
            }
            return;
        case Defines::MsgMagnet:
            if (const auto* m = dynamic_cast<const MagnetMessage*>(&message))
            {
                h.Add(m->id);
                h.Add(m->Active);
                h.Add(IdOf(m->PlayerComponent));
            }
            return;
        default:
            return;
    }
}

void AddFrame(Fnv& h, const GameContext& context)
{
    h.Add(context.FrameId);
    h.Add(context.Random.Seed());
    h.Add(context.Random.Step());
}

void AddMatch(Fnv& h, const MatchComponent& match)
{
    AddChain(h, *match.State, &MatchState::MatchBehaviourType);
    h.Add(match.MatchRemainTime);
    h.Add(match.TotalScore);
    h.Add(match.RewardCount);
}

void AddFood(Fnv& h, const FoodSystem& foods)
{
    // Each list is preceded by its size, which marks where one list ends and the next begins. The
    // order within a list counts too: the same free positions in another order give another hash.
    h.Add(static_cast<std::uint32_t>(foods.Foods().size()));
    for (const Food& food : foods.Foods())
    {
        h.Add(food.Position);
        h.Add(food.Flying);
        h.Add(IdOf(food.target));
    }
    h.Add(static_cast<std::uint32_t>(foods.FreePositions().size()));
    for (const kest::tessel::DVector3& position : foods.FreePositions())
    {
        h.Add(position);
    }
    h.Add(static_cast<std::uint32_t>(foods.FlyingFoods().size()));
    for (const Food* food : foods.FlyingFoods())
    {
        // The index identifies the food; its pointer would differ between clients.
        h.Add(food->Index);
    }
    h.Add(static_cast<std::uint32_t>(foods.GhostFoods().size()));
    for (const GhostFood& ghost : foods.GhostFoods())
    {
        h.Add(ghost.Position);
        h.Add(ghost.Coin);
        h.Add(ghost.SpawnedFrame);
    }
    h.Add(static_cast<std::uint32_t>(foods.Props().size()));
    for (const Prop& prop : foods.Props())
    {
        h.Add(prop.PropType);
        h.Add(prop.Position);
    }
}

void AddMessages(Fnv& h, const GameContext& context)
{
    for (const GameMessage* message : context.Fc->queue.Pending())
    {
        AddSharedMessage(h, *message);
    }
}

// What Local adds to Shared.
void AddLocal(Fnv& h, const GameContext& context)
{
    // Without a snake for Self the zoom fields are skipped, and the rest is still added.
    if (const PlayerComponent* own = context.GetPlayer(context.Self))
    {
        h.Add(own->Zoom);
        h.Add(own->ZoomStartFrame);
    }
    for (const Food& food : context.Foods().Foods())
    {
        h.Add(food.needPlayEffect);
    }
    for (const GameMessage* message : context.Fc->queue.Pending())
    {
        // Both the id range and the class must match. Only the id is hashed, not the message's
        // contents.
        if (message->id >= Defines::MsgCameraShake && message->id <= Defines::MsgCameraUnZoom &&
            dynamic_cast<const CameraShakeMessage*>(message) != nullptr)
        {
            h.Add(message->id);
        }
    }
}

// Returns the running hash rather than its value, so that Local can go on adding to it.
Fnv SharedState(const GameContext& context)
{
    Fnv h;
    AddFrame(h, context);
    AddMatch(h, *context.Match);
    for (const PlayerComponent* snake : context.Match->Players)
    {
        AddSnake(h, *snake);
    }
    AddFood(h, context.Foods());
    AddMessages(h, context);
    return h;
}

} // namespace

std::uint64_t SimHash::Shared(const GameContext& context)
{
    return SharedState(context).Value();
}

std::uint64_t SimHash::Local(const GameContext& context)
{
    Fnv h = SharedState(context);
    AddLocal(h, context);
    return h.Value();
}

SimHash::Pair SimHash::Both(const GameContext& context)
{
    // Two separate passes: the shared fields are walked once for each half.
    return Pair{Shared(context), Local(context)};
}

// Entry order is fixed, so an index names the same group in two results with equal player counts.
// With 2 players: 0 frame, 1 match, 2 and 3 snakes, 4 food, 5 messages, 6 local, which is
// GroupCount(2) = 7.
void SimHash::GroupHashes(const GameContext& context, std::vector<std::uint64_t>& out)
{
    out.clear();
    const auto group = [&out](auto add)
    {
        // A fresh hash per group keeps a difference in one group from spreading into the later
        // ones.
        Fnv h;
        add(h);
        out.push_back(h.Value());
    };
    group([&](Fnv& h) { AddFrame(h, context); });
    group([&](Fnv& h) { AddMatch(h, *context.Match); });
    for (const PlayerComponent* snake : context.Match->Players)
    {
        group([&](Fnv& h) { AddSnake(h, *snake); });
    }
    group([&](Fnv& h) { AddFood(h, context.Foods()); });
    group([&](Fnv& h) { AddMessages(h, context); });
    group([&](Fnv& h) { AddLocal(h, context); });
}

} // namespace client
