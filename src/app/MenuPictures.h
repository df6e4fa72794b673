#pragma once

class TImageList;

// The program's own pictures, drawn in code.
// Menu entries, 20 x 20 over 0x646400: 1 close, 2 board, 3 student login,
// 4 teacher login, 5 lectures, 6 quizzes, 7 results, 8 profile, 9 new
// teacher, 10 new student, 11 package, 13 log out, 14 take a quiz, 19 back.
void FillMenuImages(TImageList& il);
// User box, 80 x 80: 0 guest, 1 student, 2 teacher.
void FillUserImages(TImageList& il);
// Round buttons, 24 x 24: 0 menu, 1 catalogue, 2 previous slide, 3 next
// slide, 4 save the slide, 5 cancel.
void FillMenuButtonImages(TImageList& il);
