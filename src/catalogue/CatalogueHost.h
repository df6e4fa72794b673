#pragma once

#include <QSize>

class TSlide;

// What the catalogue panel needs from the window that hosts it. The main
// window implements it; the catalogue never sees the window's own class.
// The slide shown, made or edited is the slide session's, the mode and the
// teacher whose folder it shows the lesson's; the panel opens
// over the window's menu layer. Questions and messages go through the dialog
// kit (Dialogs()).
class TCatalogueHost {
public:
    virtual ~TCatalogueHost() = default;

    // The size of the board frame the picture slide s would be shown in at the
    // window's present size (with its title and text); an imported page is
    // drawn at it, so the board shows it without scaling it again.
    virtual QSize ImportFrameSize(const TSlide& s) = 0;
};
