#pragma once

#include "engine/core/object.h"
#include "frame/model/scene_name.h"

inline constexpr std::string_view kLoadingScene = "Scene_Loading";

// Replaces all that is loaded, by way of the loading screen.
void change_scene(Scene_Name target);

// What a button that leads to another scene does.
class Scr_MoveScene : public Component {
public:
    using Scene_Name = ::Scene_Name;

    explicit Scr_MoveScene(Scene_Name target) : m_MoveSceneName(target) {}

    Scene_Name m_MoveSceneName;

    // Full changes. They do nothing until the server's time is known.
    void MoveScene();
    void GoEditor(int map_kind);
    // Open and close the target over what is loaded. Closing saves.
    void AddScene();
    void UnLoadScene();
};
