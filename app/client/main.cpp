#include "platform/engine/Log.hpp"

int main()
{
    engine::Log::Info("client: starting");
    return 0;
}
