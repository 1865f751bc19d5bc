/*
 * Hands out one recogniser, built on the first call and owned by this function: callers must not
 * delete it.
 */
#include "Platform/Linux/TextRecognitionModuleEntry.h"

#include "Platform/Linux/TextRecognitionModule/TesseractImageTextRecognition.h"

extern "C" __attribute__((visibility("default"))) const larkspire::ImageTextRecognition*
larkspire_image_text_recognition()
{
    static const larkspire::TesseractImageTextRecognition recognition;
    return &recognition;
}
