#include "platform/engine/WebRequest.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace engine
{
namespace
{

std::shared_ptr<IWebTransport>& TheTransport()
{
    static std::shared_ptr<IWebTransport> s_transport = std::make_shared<FileTransport>();
    return s_transport;
}

class FailedTransfer final : public ITransfer
{
public:
    explicit FailedTransfer(std::string error) : m_error(std::move(error)) {}
    TransferEvent Next() override
    {
        TransferEvent event;
        event.kind = TransferEvent::Kind::Error;
        event.error = m_error;
        return event;
    }

private:
    std::string m_error;
};

class FileTransfer final : public ITransfer
{
public:
    FileTransfer(std::ifstream in, std::uint64_t length) : m_in(std::move(in)), m_length(length) {}

    TransferEvent Next() override
    {
        TransferEvent event;
        if (!m_sentLength)
        {
            m_sentLength = true;
            event.kind = TransferEvent::Kind::ContentLength;
            event.length = m_length;
            return event;
        }
        event.data.resize(FileTransport::ChunkBytes);
        m_in.read(reinterpret_cast<char*>(event.data.data()), static_cast<std::streamsize>(event.data.size()));
        const std::streamsize got = m_in.gcount();
        if (got > 0)
        {
            event.kind = TransferEvent::Kind::Data;
            event.data.resize(static_cast<std::size_t>(got));
            return event;
        }
        event.data.clear();
        if (m_in.bad())
        {
            event.kind = TransferEvent::Kind::Error;
            event.error = "file read failed";
            return event;
        }
        event.kind = TransferEvent::Kind::Complete;
        return event;
    }

private:
    std::ifstream m_in;
    std::uint64_t m_length;
    bool m_sentLength = false;
};

class ScriptedTransfer final : public ITransfer
{
public:
    explicit ScriptedTransfer(std::vector<TransferEvent> events) : m_events(events.begin(), events.end()) {}

    // One event per request step: a pause follows each event.
    TransferEvent Next() override
    {
        if (m_pause)
        {
            m_pause = false;
            return {};
        }
        m_pause = true;
        if (m_events.empty())
        {
            TransferEvent end;
            end.kind = TransferEvent::Kind::Complete;
            return end;
        }
        TransferEvent event = std::move(m_events.front());
        m_events.pop_front();
        m_pause = event.kind != TransferEvent::Kind::Pending; // a scripted wait is a step of its own
        return event;
    }

private:
    std::deque<TransferEvent> m_events;
    bool m_pause = false;
};

} // namespace

std::string FileTransport::PathOf(std::string_view url)
{
    constexpr std::string_view Scheme = "file://";
    if (url.substr(0, Scheme.size()) != Scheme)
    {
        return std::string(url);
    }
    std::string_view rest = url.substr(Scheme.size());
    // "file:///C:/x" names a drive path; "file:///home/x" an absolute path.
    if (rest.size() >= 3 && rest[0] == '/' && rest[2] == ':')
    {
        rest.remove_prefix(1);
    }
    return std::string(rest);
}

std::unique_ptr<ITransfer> FileTransport::Open(std::string_view url)
{
    const std::filesystem::path file(PathOf(url));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
    {
        return std::make_unique<FailedTransfer>(fmt::format("file not found: {}", file.generic_string()));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in)
    {
        return std::make_unique<FailedTransfer>(fmt::format("can not open file: {}", file.generic_string()));
    }
    return std::make_unique<FileTransfer>(std::move(in), static_cast<std::uint64_t>(size));
}

void ScriptedTransport::Script(std::string url, std::vector<TransferEvent> events)
{
    m_scripts.emplace_back(std::move(url), std::move(events));
}

std::unique_ptr<ITransfer> ScriptedTransport::Open(std::string_view url)
{
    m_opened.emplace_back(url);
    const auto found = std::find_if(m_scripts.begin(), m_scripts.end(), [&](const auto& s) { return s.first == url; });
    if (found == m_scripts.end())
    {
        return std::make_unique<FailedTransfer>("no script");
    }
    return std::make_unique<ScriptedTransfer>(found->second);
}

TransferEvent ScriptedTransport::Length(std::uint64_t length)
{
    TransferEvent event;
    event.kind = TransferEvent::Kind::ContentLength;
    event.length = length;
    return event;
}

TransferEvent ScriptedTransport::Chunk(std::string_view bytes)
{
    return Chunk(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TransferEvent ScriptedTransport::Chunk(std::vector<std::uint8_t> bytes)
{
    TransferEvent event;
    event.kind = TransferEvent::Kind::Data;
    event.data = std::move(bytes);
    return event;
}

TransferEvent ScriptedTransport::End()
{
    TransferEvent event;
    event.kind = TransferEvent::Kind::Complete;
    return event;
}

TransferEvent ScriptedTransport::Fail(std::string error)
{
    TransferEvent event;
    event.kind = TransferEvent::Kind::Error;
    event.error = std::move(error);
    return event;
}

TransferEvent ScriptedTransport::Wait()
{
    return {};
}

bool WebRequestAsyncOperation::isDone() const
{
    return m_request != nullptr && m_request->isDone();
}

float WebRequestAsyncOperation::progress() const
{
    if (m_request == nullptr || m_request->isDone())
    {
        return 1.0f;
    }
    const std::uint64_t length = m_request->contentLength();
    if (length == 0)
    {
        return 0.0f;
    }
    const double part =
        static_cast<double>(std::min(m_request->downloadedBytes(), length)) / static_cast<double>(length);
    return static_cast<float>(part);
}

WebRequest::WebRequest(std::string url) : m_url(std::move(url)) {}

WebRequest::~WebRequest()
{
    if (m_operation)
    {
        // The operation may outlive the request: it then reads as done.
        m_operation->m_request = nullptr;
    }
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest()
{
    if (!m_operation)
    {
        m_operation = std::make_shared<WebRequestAsyncOperation>(*this);
        std::shared_ptr<IWebTransport> transport = Transport();
        m_transfer = transport ? transport->Open(m_url) : nullptr;
        if (!m_transfer)
        {
            m_transfer = std::make_unique<FailedTransfer>("no transport");
        }
    }
    return m_operation;
}

void WebRequest::Update()
{
    if (!m_transfer || isDone())
    {
        return;
    }
    std::size_t budget = StepBytes;
    while (!isDone())
    {
        TransferEvent event = m_transfer->Next();
        switch (event.kind)
        {
            case TransferEvent::Kind::Pending:
                return;
            case TransferEvent::Kind::ContentLength:
                m_contentLength = event.length;
                if (m_handler)
                {
                    m_handler->ReceiveContentLengthHeader(event.length);
                }
                break;
            case TransferEvent::Kind::Data:
                m_downloaded += event.data.size();
                if (m_handler && !m_handler->ReceiveData(event.data))
                {
                    m_handler->CompleteContent();
                    End(Result::Success, {});
                    return;
                }
                if (event.data.size() >= budget)
                {
                    return;
                }
                budget -= event.data.size();
                break;
            case TransferEvent::Kind::Complete:
                if (m_handler)
                {
                    m_handler->CompleteContent();
                }
                End(Result::Success, {});
                return;
            case TransferEvent::Kind::Error:
                End(Result::ConnectionError, std::move(event.error));
                return;
        }
    }
}

void WebRequest::Abort()
{
    if (!isDone())
    {
        End(Result::ConnectionError, "Request aborted");
    }
}

void WebRequest::End(Result result, std::string error)
{
    m_result = result;
    m_error = std::move(error);
    m_transfer.reset();
    if (m_operation && m_operation->completed)
    {
        auto completed = std::move(m_operation->completed);
        m_operation->completed = nullptr;
        completed(*m_operation);
    }
}

void WebRequest::SetTransport(std::shared_ptr<IWebTransport> transport)
{
    TheTransport() = std::move(transport);
}

std::shared_ptr<IWebTransport> WebRequest::Transport()
{
    return TheTransport();
}

} // namespace engine
