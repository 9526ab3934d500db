#pragma once

#include <memory>

namespace client
{

// One lazily made instance of T per process, for plain objects: class FrameManager : public Singleton<FrameManager>.
// T needs a constructor without arguments that Singleton<T> can reach. Main thread only.
template <class T>
class Singleton
{
public:
    // The instance, made first when there is none.
    static T& Instance()
    {
        if (!s_instance)
        {
            CreateInstance();
        }
        return *s_instance;
    }

    static T& GetInstance() { return Instance(); }

    // Makes the instance, then calls its OnCreate(); nothing when it exists.
    static void CreateInstance()
    {
        if (s_instance)
        {
            return;
        }
        s_instance.reset(new T());
        static_cast<Singleton&>(*s_instance).OnCreate();
    }

    // Calls the instance's OnDestory(), then deletes it; nothing when there is none.
    static void DestroyInstance()
    {
        if (!s_instance)
        {
            return;
        }
        static_cast<Singleton&>(*s_instance).OnDestory();
        s_instance.reset();
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

    virtual void OnCreate() {}
    virtual void OnDestory() {}

private:
    struct Deleter
    {
        void operator()(T* instance) const { delete static_cast<Singleton*>(instance); }
    };

    static inline std::unique_ptr<T, Deleter> s_instance;
};

} // namespace client
