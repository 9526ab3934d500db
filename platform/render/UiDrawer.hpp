#pragma once

namespace uikit
{
class Element;
class ITextMeasurer;
} // namespace uikit

namespace engine
{

class Canvas;
class TextRenderer;

// Draws the UI tree over the scene: every visible element in tree order (siblings by sorting order, then
// order), graphs as filled rectangles of their colour, images tinted by theirs, texts and titles in their
// colour and the client's fonts (fonts.json and the font files of the resources), grayed elements in grey, each
// at its alpha times its parents' (transitions animate it), each turned and scaled about its top left corner with
// its children, the children of a scrolling container moved by its scroll. Elements lie in the root's coordinates,
// scaled to the canvas by the content scale. Reads the tree only. Main thread only.
class UiDrawer
{
public:
    static void Draw(const uikit::Element& root, Canvas& canvas);
    // The text renderer of the client's fonts, configured from the resources on first use.
    static TextRenderer& Text();
    // Texts measured for auto size exactly as Draw sets them (same style, font size, wrap and content scale), by
    // Text(); the display sets it as the root's measurer.
    static uikit::ITextMeasurer& Measurer();
};

} // namespace engine
