// The painters of the article pictures: each paints one picture of the given size.
#pragma once

#include "image.h"

using Painter = RgbImage (*)(int w, int h);

// Fractals.
RgbImage PaintMandelbrot(int w, int h);
// Each pixel is a starting point iterated with the fixed constant -0.8 + 0.156i, whereas the
// Mandelbrot painters start at zero and take the constant from the pixel.
RgbImage PaintJulia(int w, int h);
// The view is only 0.0009 wide, about 0.0000014 a pixel at w = 640, and allows 1200 iterations so
// that points slow to escape are not taken for the inside.
RgbImage PaintSeahorseZoom(int w, int h);
// Colours by the whole iteration count out of 16, so bands keep hard edges: an escape at count 8
// takes the middle of the ramp.
RgbImage PaintBandedMandelbrot(int w, int h);
// Plots 1500000 points whatever the size, so a larger picture gets fewer hits per pixel and a
// darker fern. The shade is logarithmic and tops out at 59 hits.
RgbImage PaintFern(int w, int h);
// Newton's method on z^3 = 1: the root reached picks the hue, and each further step darkens it.
// Points without a root after 40 steps stay black.
RgbImage PaintNewton(int w, int h);

// Screen effects.
RgbImage PaintPlasma(int w, int h);
RgbImage PaintFire(int w, int h);
RgbImage PaintPaletteTunnel(int w, int h);
RgbImage PaintRasterBars(int w, int h);
RgbImage PaintStarfield(int w, int h);
RgbImage PaintTexturedTunnel(int w, int h);
RgbImage PaintRotozoomer(int w, int h);
RgbImage PaintMetaballs(int w, int h);
RgbImage PaintTwister(int w, int h);
RgbImage PaintVoxelThumb(int w, int h);
RgbImage PaintVoxelLandscape(int w, int h);
RgbImage PaintBumpWall(int w, int h);

// Ray-traced scenes.
RgbImage PaintSpheresOnChecker(int w, int h);
// This and the other ray-traced scenes fit their view to the width; a taller picture shows more
// above and below.
RgbImage PaintMirrorSpheres(int w, int h);
RgbImage PaintShadowScene(int w, int h);
RgbImage PaintShinyTorus(int w, int h);
RgbImage PaintTorusOverFloor(int w, int h);
// The intro lays its text over this scene at positions meant for 640x480.
RgbImage PaintTitleScene(int w, int h);

// Expansion cards.
RgbImage PaintSoundCard(int w, int h);
RgbImage PaintVideoCard(int w, int h);

// Charts.
RgbImage PaintCompoResults(int w, int h);
RgbImage PaintCardSpeeds(int w, int h);
RgbImage PaintNoiseBars(int w, int h);
RgbImage PaintBankSpeedLines(int w, int h);
RgbImage PaintScoreBoxA(int w, int h);
RgbImage PaintScoreBoxB(int w, int h);

// Diagrams.
RgbImage PaintMode13Memory(int w, int h);
RgbImage PaintPaletteRamps(int w, int h);
RgbImage PaintFixedPoint(int w, int h);
RgbImage PaintRayDiagram(int w, int h);
RgbImage PaintNormalDiagram(int w, int h);
RgbImage PaintModStructure(int w, int h);
RgbImage PaintWireframe(int w, int h);
RgbImage PaintWaveforms(int w, int h);
RgbImage PaintPatternRows(int w, int h);
RgbImage PaintDitherCompare(int w, int h);
RgbImage PaintAntialiasCompare(int w, int h);
RgbImage PaintSpriteGrid(int w, int h);

// Landscapes and places.
RgbImage PaintSunrise(int w, int h);
RgbImage PaintCastle(int w, int h);
RgbImage PaintMountainLake(int w, int h);
RgbImage PaintPixelLandscape(int w, int h);
RgbImage PaintIsland(int w, int h);
RgbImage PaintPartyHall(int w, int h);
RgbImage PaintBigScreen(int w, int h);
RgbImage PaintProjectorBeam(int w, int h);
RgbImage PaintGroupPhoto(int w, int h);
RgbImage PaintNightDesk(int w, int h);
RgbImage PaintPartyTable(int w, int h);

// Screens of imagined programs and games.
RgbImage PaintTracker(int w, int h);
RgbImage PaintSampleEditor(int w, int h);
RgbImage PaintPaintProgram(int w, int h);
RgbImage PaintFontEditor(int w, int h);
RgbImage PaintErrorScreen(int w, int h);
RgbImage PaintPlatformGame(int w, int h);
RgbImage PaintShooterGame(int w, int h);
RgbImage PaintMazeGame(int w, int h);
RgbImage PaintStrategyMap(int w, int h);
RgbImage PaintRacingGame(int w, int h);

// Drawings, portraits and logos.
RgbImage PaintEditorPortrait(int w, int h);
RgbImage PaintCoderPortrait(int w, int h);
RgbImage PaintMusicianPortrait(int w, int h);
RgbImage PaintPartyBadge(int w, int h);
RgbImage PaintEnvelope(int w, int h);
RgbImage PaintHungryComputer(int w, int h);
RgbImage PaintSleepingCoder(int w, int h);
RgbImage PaintBugSign(int w, int h);
RgbImage PaintCoffeeCup(int w, int h);
RgbImage PaintSpriteSheet(int w, int h);
RgbImage PaintQuestionMark(int w, int h);
RgbImage PaintCalendar(int w, int h);
RgbImage PaintIssueLogo(int w, int h);
RgbImage PaintGroupLogo(int w, int h);
RgbImage PaintNextIssueLogo(int w, int h);
