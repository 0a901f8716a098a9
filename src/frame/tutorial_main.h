#pragma once

#include "engine/core/object.h"

// The main screen's share of the tutorial. Each other screen guides the steps that happen on it.
class Scr_TutorialMainMan : public Component {
public:
    std::array<Ref<Object>, 9> m_TutorialPanelList;

    void Tutorial04Complete();
    void Tutorial08Complete();
    void Tutorial18Complete();
    void Tutorial19Complete();
    void Tutorial22Complete();
    void TutorialComplete();

protected:
    void OnStart() override;

private:
    Sequence TutorialCor();
};
