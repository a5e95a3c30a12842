#include "document/document_engines.h"

#include "structure/mp4_chapter_copy.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/structure_check.h"
#include "worker/artwork_files.h"
#include "worker/conversion_reviews.h"
#include "worker/lrc_files.h"
#include "worker/media_write.h"
#include "worker/read_metadata.h"
#include "worker/write_metadata.h"

namespace sonmill {

DocumentEngines sonmillEngines() {
  return {readMetadata,         writeMetadata,      saveMetadataCopy,      previewVersionConversion,
          previewSecondaryTag,  previewDffNativeText, loadArtworkImage,     extractArtworkFile,
          checkFileStructure,   importLrcFile,      exportLrcFile,         saveMp4ChapterListCopy,
          saveMp4ChapterCopy,   saveMp4ChapterTitleCopy, saveMp4ChapterEditCopy,
          planMp4ChapterListRepair, planMp4ChapterCopy};
}

}  // namespace sonmill
