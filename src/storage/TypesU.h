#pragma once
// Types and constants shared by every part of the program.

#include <QString>
#include <cstdint>

// A colour as stored in data and files: a Windows colour reference 0x00BBGGRR.
using TColor = std::uint32_t;

// Screen modes.
constexpr int mNone = 0;
constexpr int mPaint = 1;
constexpr int mStudentVictorina = 2;
constexpr int mTeacherVictorina = 3;
constexpr int mTeacherDemonstration = 4;
constexpr int mTeacherVictorinaStat = 5;

// User types.
constexpr int utNone = 0;
constexpr int utTeacher = 1;
constexpr int utStudent = 2;

// Slide types.
constexpr int stNone = 0;
constexpr int stVictorina = 1;
constexpr int stDemonstration = 2;

// Attachment types.
constexpr int tiNone = 0;
constexpr int tiImage = 1;
constexpr int tiGraph = 2;
constexpr int tiMusic = 3;

// Views of the results grid.
constexpr int smNone = 0;
constexpr int smResults = 1;
constexpr int smStatistion = 2;

// Modal results, as the dialogs return them.
constexpr int mrNone = 0;
constexpr int mrOK = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// The program's palette.
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clTeal = 0x808000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clWindowBackground = 0x585800;
constexpr TColor clControlNormal = 0xA4A400;
constexpr TColor clControlFocused = 0x646400;
constexpr TColor clControlDown = 0x3E3E00;
constexpr TColor clEditBackground = 0x646400;
constexpr TColor clHighlightText = 0xFFFDBF;
