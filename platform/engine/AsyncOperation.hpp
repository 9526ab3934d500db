#pragma once

namespace engine
{

// An engine operation that finishes in a later frame (a scene load, a web request). The engine advances it
// once per frame; readers poll isDone and progress. Subclasses report their own state by overriding the two
// readers or by calling the setters.
class AsyncOperation
{
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    virtual bool isDone() const { return m_done; }
    // 0 to 1.
    virtual float progress() const { return m_progress; }

protected:
    void SetProgress(float value) { m_progress = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    void SetDone()
    {
        m_progress = 1.0f;
        m_done = true;
    }

private:
    float m_progress = 0.0f;
    bool m_done = false;
};

} // namespace engine
