#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.hpp"

namespace engine
{

// Receives the body of a web request as it arrives (all on the main thread, from WebRequest::Update).
class DownloadHandlerScript
{
public:
    virtual ~DownloadHandlerScript() = default;
    // The announced body length, when the transfer knows one (before any data).
    virtual void ReceiveContentLengthHeader(std::uint64_t contentLength) { (void)contentLength; }
    // One chunk of the body; false stops the transfer, which then completes its content.
    virtual bool ReceiveData(std::span<const std::uint8_t> data) = 0;
    // The body has ended (all of it arrived, or ReceiveData stopped it). Not called on a transport error.
    virtual void CompleteContent() {}
    // The bytes the handler kept.
    virtual std::span<const std::uint8_t> GetData() const = 0;
};

// One step of a transfer, as a transport delivers it.
struct TransferEvent
{
    enum class Kind : std::uint8_t
    {
        Pending,       // nothing this step
        ContentLength, // `length` is the body length
        Data,          // `data` is the next chunk
        Complete,      // the body has ended
        Error,         // the transfer failed: `error`
    };
    Kind kind = Kind::Pending;
    std::uint64_t length = 0;
    std::vector<std::uint8_t> data;
    std::string error;
};

// One transfer of a URL: the request pulls its events, up to a budget a step.
class ITransfer
{
public:
    virtual ~ITransfer() = default;
    virtual TransferEvent Next() = 0;
};

// Opens transfers. The default transport reads files; tests install a ScriptedTransport.
class IWebTransport
{
public:
    virtual ~IWebTransport() = default;
    virtual std::unique_ptr<ITransfer> Open(std::string_view url) = 0;
};

// Reads "file://" URLs and plain paths: the length first, then chunks of ChunkBytes, then the end. A missing or
// unreadable file is a transfer error.
class FileTransport final : public IWebTransport
{
public:
    static constexpr std::size_t ChunkBytes = 64u * 1024u;
    std::unique_ptr<ITransfer> Open(std::string_view url) override;
    // The file path of a "file://" URL (one "file://" or "file:///" prefix taken off, keeping the leading '/'
    // of an absolute path); a plain path comes back as it is.
    static std::string PathOf(std::string_view url);
};

// A transport whose transfers play back scripts set by a test: each Next gives the next event of the URL's
// script, and Complete once the script is used up. A URL without a script fails with "no script".
class ScriptedTransport final : public IWebTransport
{
public:
    void Script(std::string url, std::vector<TransferEvent> events);
    std::unique_ptr<ITransfer> Open(std::string_view url) override;
    // The URLs opened so far, in order.
    const std::vector<std::string>& Opened() const { return m_opened; }

    static TransferEvent Length(std::uint64_t length);
    static TransferEvent Chunk(std::string_view bytes);
    static TransferEvent Chunk(std::vector<std::uint8_t> bytes);
    static TransferEvent End();
    static TransferEvent Fail(std::string error);
    static TransferEvent Wait();

private:
    std::vector<std::pair<std::string, std::vector<TransferEvent>>> m_scripts;
    std::vector<std::string> m_opened;
};

class WebRequest;

// The operation of a sent request: done once the request ended, one way or the other.
class WebRequestAsyncOperation final : public AsyncOperation
{
public:
    explicit WebRequestAsyncOperation(WebRequest& request) : m_request(&request) {}
    bool isDone() const override;
    float progress() const override;
    // Called once, when the request ends (success or error), after the handler's CompleteContent.
    std::function<void(WebRequestAsyncOperation&)> completed;
    WebRequest& webRequest() const { return *m_request; }

private:
    friend class WebRequest;
    WebRequest* m_request;
};

// A GET of one URL. Nothing moves until Update, which the owner calls once a frame on the main thread: each call
// delivers at most StepBytes of body (a scripted transfer: one event) to the download handler. The request ends
// with success when the body ends or the handler stops it, with an error when the transfer fails.
class WebRequest
{
public:
    enum class Result : std::uint8_t
    {
        InProgress,
        Success,
        ConnectionError,
    };

    static constexpr std::size_t StepBytes = 1024u * 1024u;

    explicit WebRequest(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return m_url; }
    void SetDownloadHandler(std::shared_ptr<DownloadHandlerScript> handler) { m_handler = std::move(handler); }
    DownloadHandlerScript* downloadHandler() const { return m_handler.get(); }

    // Opens the transfer; a second call returns the same operation.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // One transfer step (see above). Does nothing before SendWebRequest or after the end.
    void Update();
    void Abort();

    bool isDone() const { return m_result != Result::InProgress; }
    Result result() const { return m_result; }
    const std::string& error() const { return m_error; }
    std::uint64_t downloadedBytes() const { return m_downloaded; }
    std::uint64_t contentLength() const { return m_contentLength; }

    // Where new requests open their transfers: the file transport unless replaced (tests). Main thread only.
    static void SetTransport(std::shared_ptr<IWebTransport> transport);
    static std::shared_ptr<IWebTransport> Transport();

private:
    void End(Result result, std::string error);

    std::string m_url;
    std::shared_ptr<DownloadHandlerScript> m_handler;
    std::unique_ptr<ITransfer> m_transfer;
    std::shared_ptr<WebRequestAsyncOperation> m_operation;
    Result m_result = Result::InProgress;
    std::string m_error;
    std::uint64_t m_downloaded = 0;
    std::uint64_t m_contentLength = 0;
};

} // namespace engine
