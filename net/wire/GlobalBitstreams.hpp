#pragma once

// The global copy of the bit streams, for the animation records: the same classes as the message copy in
// kest, plus strings with a 4-byte count.

#include "net/wire/FastBitConverter.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace client
{

class InputBitstream : public kest::InputBitstream
{
public:
    using kest::InputBitstream::InputBitstream;
    using kest::InputBitstream::ReadBigString;
};

class OutputBitstream : public kest::OutputBitstream
{
public:
    using kest::OutputBitstream::OutputBitstream;
    using kest::OutputBitstream::WriteBigString;
};

using FastBitConverter = kest::FastBitConverter;
using ByteReverse = kest::ByteReverse;

} // namespace client
