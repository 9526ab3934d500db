#pragma once

#include <any>
#include <functional>
#include <string>

#include "framework/resources/IResourceLoader.hpp"
#include "platform/engine/AsyncOperation.hpp"

namespace scene_test
{

// A loader that completes (or fails) at its n-th Update, or when told to.
class FakeLoader final : public client::IResourceLoader
{
public:
    int completeAtUpdate = 0; // 0: never by itself
    bool fail = false;
    int updates = 0;
    mutable int completedChecks = 0;
    std::function<void()> onComplete; // e.g. registers the bundle's scene

    std::int32_t Hash() const override { return 0; }
    const std::string& FullPath() const override { return m_path; }
    bool Completed() const override
    {
        ++completedChecks;
        return m_completed;
    }
    IResourceLoader& Load() override { return *this; }
    IResourceLoader& LoadAsync() override { return *this; }
    void Update() override
    {
        if (++updates == completeAtUpdate)
        {
            Finished();
        }
    }
    SuccessCallback& OnSuccessCallback() override { return m_success; }
    ErrorCallback& OnErrorCallback() override { return m_error; }
    void Finished() override
    {
        m_completed = true;
        if (onComplete && !fail)
        {
            onComplete();
        }
        if (fail)
        {
            m_error.Invoke(*this);
        }
        else
        {
            m_success.Invoke(std::any());
        }
    }
    bool Failed() const override { return m_completed && fail; }
    void Unload(bool) override {}
    void Abort() override {}

private:
    std::string m_path = "scenes/arena";
    bool m_completed = false;
    SuccessCallback m_success;
    ErrorCallback m_error;
};

// An engine operation whose progress and completion a test sets frame by frame.
class ScriptedOperation final : public engine::AsyncOperation
{
public:
    void Progress(float value) { SetProgress(value); }
    void Finish() { SetDone(); }
};

} // namespace scene_test
