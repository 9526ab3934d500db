#pragma once

namespace client
{

// Joins the audio, effect and skin systems to the client: the preview snake's components are offered to object
// templates, and the match's view gets its skins, sounds and effects from the systems (MatchAssets). The
// systems themselves are made by the world on first use (the login screen loads the clips on entry). Main
// thread only.
void InstallLobbySystems();

} // namespace client
