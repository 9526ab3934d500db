#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace wallet
{

// The failure of a wallet call, with its English text (never a key, a signature, a nonce or a pairing address).
class WalletKitError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What an asynchronous wallet call gives its completion: a value, or the text of its failure.
template <class T>
class Result
{
public:
    static Result Success(T value)
    {
        Result result;
        result.m_value.emplace(std::move(value));
        return result;
    }
    static Result Failure(std::string error)
    {
        Result result;
        result.m_error = std::move(error);
        return result;
    }

    bool Ok() const { return m_value.has_value(); }
    const T& Value() const { return *m_value; }
    T& Value() { return *m_value; }
    const std::string& Error() const { return m_error; }

private:
    std::optional<T> m_value;
    std::string m_error;
};

template <>
class Result<void>
{
public:
    static Result Success() { return Result(true, {}); }
    static Result Failure(std::string error) { return Result(false, std::move(error)); }

    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }

private:
    Result(bool ok, std::string error) : m_ok(ok), m_error(std::move(error)) {}
    bool m_ok;
    std::string m_error;
};

// A completion of an asynchronous wallet call; it runs on the main thread.
template <class T>
using Completion = std::function<void(Result<T>)>;

} // namespace wallet
