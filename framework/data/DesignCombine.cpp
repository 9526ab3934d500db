/*
 * Turns the body of the design data into three row lists. The top-level loop picks a list by tag,
 * and ReadStruct calls the cached handler for that row type, which leads through the matching
 * Deserialize overload to DeserializeRow.
 */
#include "framework/data/DesignCombine.hpp"

#include "framework/core/Errors.hpp"

namespace kest::table
{

namespace
{

template <class Row>
const DeserializeHandler<Row>& HandlerOf()
{
    // One handler per row type, built on the first call and kept until the program ends, so
    // returned references stay valid.
    static const DeserializeHandler<Row> handler = [](Row& ins, DataReader& reader)
    { DesignCombine::Deserialize(ins, reader); };
    return handler;
}

} // namespace

std::string_view DesignCombine::GetBuildID()
{
    return "94728c1e972ac06fcdcd8df2bf49deac";
}

const AllConfigDefine& DesignCombine::GetAllConfig() const
{
    if (AllConfig.empty())
    {
        throw mox::ArgumentOutOfRange();
    }
    // The reference points into the vector; Clear or a reload of the table invalidates it.
    return AllConfig.front();
}

void DesignCombine::Clear()
{
    AllConfig.clear();
    SkinShop.clear();
    Language.clear();
}

void DesignCombine::Deserialize(DesignCombine& ins, DataReader& reader)
{
    for (std::int32_t tag = reader.ReadTag(); tag != -1; tag = reader.ReadTag())
    {
        switch (tag)
        {
            // The three tags are 10 << 16 plus the table number: 655360, 655361 and 655362.
            case AllConfigTag:
                // The row is appended after it was read completely. If a later row throws, earlier
                // ones remain in ins.
                ins.AllConfig.push_back(reader.ReadStruct(AllConfigDefineDeserializeHandler()));
                break;
            case SkinShopTag:
                ins.SkinShop.push_back(reader.ReadStruct(SkinShopDefineDeserializeHandler()));
                break;
            case LanguageTag:
                ins.Language.push_back(reader.ReadStruct(LanguageDefineDeserializeHandler()));
                break;
            default:
                if (!reader.SkipValue(tag))
                {
                    // DeserializeRow can stop quietly at such a tag because its record length
                    // shows where the next row starts. The body has no such length to resume from.
                    throw mox::OutOfStructBound();
                }
                break;
        }
    }
}

void DesignCombine::Deserialize(AllConfigDefine& ins, DataReader& reader)
{
    DeserializeRow(ins, reader);
}

void DesignCombine::Deserialize(SkinShopDefine& ins, DataReader& reader)
{
    DeserializeRow(ins, reader);
}

void DesignCombine::Deserialize(LanguageDefine& ins, DataReader& reader)
{
    DeserializeRow(ins, reader);
}

const DeserializeHandler<DesignCombine>& DesignCombine::DesignCombineDeserializeHandler()
{
    return HandlerOf<DesignCombine>();
}

const DeserializeHandler<AllConfigDefine>& DesignCombine::AllConfigDefineDeserializeHandler()
{
    return HandlerOf<AllConfigDefine>();
}

const DeserializeHandler<SkinShopDefine>& DesignCombine::SkinShopDefineDeserializeHandler()
{
    return HandlerOf<SkinShopDefine>();
}

const DeserializeHandler<LanguageDefine>& DesignCombine::LanguageDefineDeserializeHandler()
{
    return HandlerOf<LanguageDefine>();
}

} // namespace kest::table
