#pragma once

// The one entry of the text recognition module, "larkspire-ocr.so" (built from
// TextRecognitionModule/), which OnDemandImageTextRecognition loads on the
// first recognition: Tesseract's recogniser, which lives as long as the program.

namespace larkspire {
class ImageTextRecognition;
} // namespace larkspire

extern "C" const larkspire::ImageTextRecognition* larkspire_image_text_recognition();
