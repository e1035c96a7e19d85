/*
 * Holds the starting texts of a new issue as raw strings and hands them out with their paths. They
 * depend on one another by name: the links in the menu and the article use entry names from the
 * manifest, and the article's picture must match SkeletonPictureName. Renaming an entry therefore
 * means changing it in each of these places.
 */
#include "skeleton.h"

namespace {

// The two slot rows have no source among the skeleton's files; without a file, pack fills them
// with SlotPlaceholder. For BOOKMARK.TXT that is the 12-letter name, a space to make the rest
// even, a line end and 566 more: 13 + 2 + 1132 = 1147 bytes.
const char* const Manifest = R"(# The rows of the issue's directory, in the order the archive holds them.
# A line NAME is an entry: the file NAME beside this manifest, as it is.
# A line NAME slot SIZE is a page the program writes itself while it runs.
# The title line names the issue in the window caption.
title Saját lapszám

# The article's picture (kalvor02-issue picture IN.png KEP1.PCX --page).
KEP1.PCX

# The pictures the program shows by name: the title screen, the exit
# question, the six buttons, the frame behind every page, the options panel
# and its knob.
INTRO.PCX
BIZTOS.PCX
GOMB1BE.PCX
GOMB1KI.PCX
GOMB2BE.PCX
GOMB2KI.PCX
GOMB3BE.PCX
GOMB3KI.PCX
GOMB4BE.PCX
GOMB4KI.PCX
GOMB5BE.PCX
GOMB5KI.PCX
GOMB6BE.PCX
GOMB6KI.PCX
MENUKEP.PCX
OPTIO.PCX
OPTICSU.PCX

# The texts, converted from texts/*.txt (kalvor02-issue text texts/*.txt).
CIKK01.TXT
IMPRESUM.TXT
BOOKMARK.TXT slot 1147
HELP.TXT
FOMENU.TXT
SEARCH.TXT slot 2
)";

// The first line is the entry's title line. _OPTIONS and _EXIT are link targets with no row in the
// manifest, unlike the three .TXT targets.
const char* const MainMenu = R"(Főmenü

  {4}Saját lapszám{0}

  Ez egy új lapszám váza: főmenü, egy cikk képpel, súgó és impresszum.
  A szövegek forrása a texts/ mappában van; átírás után így lesz belőlük
  bejegyzés:  kalvor02-issue text texts/*.txt

  [[CIKK01.TXT|Az első cikk]]
  [[HELP.TXT|Súgó]]
  [[IMPRESUM.TXT|Impresszum]]
  [[_OPTIONS|Beállítások]]
  [[_EXIT|Kilépés]]
)";

// A command takes no columns, so the text beside the picture starts at the
// same column on every line: column 20, two after the picture's 16.
const char* const Article = R"(Az első cikk

  {pic KEP1.PCX}                  A kép bal felső sarka ott van, ahol a
                    \{pic} parancs áll; alatta a cellák
                    üresen maradnak.

  Egy oldal 18 sor, egy sor legfeljebb 78 karakter.

  [[KEP1.PCX|A kép egyedül]]
  [[FOMENU.TXT|Vissza a főmenübe]]
)";

const char* const Help = R"(Súgó

  {4}Billentyűk{0}

  PgDn, PgUp        következő, előző oldal
  Fel, Le           előző, következő hivatkozás
  Enter             a hivatkozás követése
  Backspace         vissza
  F                 főmenü
  K                 keresés
  O                 beállítások
  Esc               kilépés
)";

// "(a neved)" is Hungarian for "your name", to be filled in by the issue's editor.
const char* const Impressum = R"(Impresszum

  Saját lapszám

  Szerkesztő: (a neved)
)";

}  // namespace

// The texts/ prefix matters beyond the location: WriteSkeleton converts just the files whose path
// begins with it.
std::vector<SkeletonFile> SkeletonSources() {
  return {
      {"manifest.txt", Manifest}, {"texts/FOMENU.txt", MainMenu},    {"texts/CIKK01.txt", Article},
      {"texts/HELP.txt", Help},   {"texts/IMPRESUM.txt", Impressum},
  };
}
