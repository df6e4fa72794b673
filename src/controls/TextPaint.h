#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "storage/TypesU.h"

class QFont;
class QPainter;
class QPlainTextEdit;

// ---- word-wrapping text painter ---------------------------------------------
//
// Each space ends a word (two spaces in a row give a word that is a single
// space); a word keeps its trailing space in the width it takes. Words go
// left to right; a word that does not fit the rest of the line starts a new
// one; a word wider than the whole line that starts a line is drawn clipped
// and the next word starts a new line. The result is the height used:
// (lines + 1) x line height, so an empty text uses one line, and a text whose
// last word is wider than the rectangle and starts a line reports one line
// more than it shows.

// The layout behind DrawText, for any way of measuring and drawing: width
// measures a word, draw receives each word with its top-left position.
int LayoutWrappedText(const QString& str, const QRect& Rct, int lineHeight,
                      const std::function<int(const QString&)>& width,
                      const std::function<void(int x, int y, const QString& word)>& draw);

// Draws str into Rct on can with can's font, each word clipped to Rct;
// returns the height used.
int DrawText(QPainter& can, const QString& str, const QRect& Rct);

// ---- memo line counting ------------------------------------------------------

// How many lines of font fit into a memo memoHeight high.
int GetVisibleLinesCount(const QFont& font, int memoHeight);
// How many lines the memo's text takes: with word wrap each text line counts
// the lines DrawText needs for it (an empty line counts 1); without word
// wrap the number of text lines.
int GetTotalLinesCount(const QFont& font, const QSize& memoSize, const QStringList& lines,
                       bool wordWrap);
int GetVisibleLinesCount(const QPlainTextEdit* memo);
int GetTotalLinesCount(const QPlainTextEdit* memo);

// ---- colours -------------------------------------------------------------------

// Mixes Color2 into Color1 by Alpha/255, channel by channel, rounded half to even.
TColor BlendColors(TColor Color1, TColor Color2, int Alpha);
