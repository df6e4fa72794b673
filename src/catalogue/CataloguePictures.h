#pragma once

class TImageList;

// The catalogue's own pictures, drawn in code in white over transparency.
// Slide kind entries, 24 x 24: 0 picture, 1 chart, 2 audio.
void FillTypeInteractivImages(TImageList& il);
// Panel buttons, 20 x 20: 0 back (the panel slides away to the left), 1 new
// topic, 2 new subtopic, 3 delete, 4 edit, 5 new slide, 6 import.
void FillCatalogueButtonImages(TImageList& il);
