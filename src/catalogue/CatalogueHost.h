#pragma once

#include <QSize>

// What the catalogue panel needs from the window that hosts it. The main
// window implements it; the catalogue never sees the window's own class.
// The slide shown, made or edited is the slide session's, the mode and the
// teacher whose folder it shows the lesson's; the panel opens
// over the window's menu layer. Questions and messages go through the dialog
// kit (Dialogs()).
class TCatalogueHost {
public:
    virtual ~TCatalogueHost() = default;

    // The size of the board frame of a picture slide at the window's present
    // size; imported pages are fitted into it.
    virtual QSize ImportFrameSize() = 0;
};
