#pragma once
// Pictures of the buttons from the Breeze icon theme, by their freedesktop
// names. The teal buttons take the dark variant ("breeze-dark": light
// pictures for a dark or coloured ground); the theme's SVG files are drawn at
// the button's size on the screen's device pixels, so they stay sharp at any
// scale. Where the theme (or a picture of it) is missing, the button keeps the
// picture the program draws itself.
//
// One line per button:  SetThemeIcon(MusicPlayGB, "media-playback-start");

#include <QIcon>
#include <QString>
#include <QStringList>

class TGButton;

enum class TIconTone {
    Dark,   // light pictures for the teal buttons (breeze-dark)
    Light,  // dark pictures for a light ground (breeze)
};

// The theme's file for the first of names that the theme has, nearest to
// size pixels; empty when the theme or every name is missing. Looked up in
// QIcon::themeSearchPaths() and the "icons" folders of the system's data
// folders (XDG_DATA_HOME, XDG_DATA_DIRS).
QString ThemeIconFile(const QStringList& names, TIconTone tone = TIconTone::Dark, int size = 22);
// The theme's picture for the first of names it has, else fallback.
QIcon ThemeIcon(const QStringList& names, const QIcon& fallback = QIcon(),
                TIconTone tone = TIconTone::Dark);
// Gives the button the theme's picture (the first of names the theme has);
// without one the button keeps its own picture or text. True when the theme's
// picture was taken.
bool SetThemeIcon(TGButton* button, const QStringList& names, TIconTone tone = TIconTone::Dark);

// The picture of a file, read from it only when it is first drawn.
QIcon DeferredFileIcon(const QString& file);

// The picture with a bar of colour c under it (the pen colour button).
QIcon WithColorBar(const QIcon& icon, const QColor& c);
