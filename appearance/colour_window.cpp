/*
 * Builds the colour window and keeps it in step with the appearance record in the store, which
 * every handler reads and writes directly. Form_Load fills the font lists, then Opredeli_cwqt
 * splits each of the four colours into the red, green and blue rows after it; the option buttons
 * and sliders depend on those rows, so Form_Load must run first. Choosing an option loads that
 * colour's rows into the sliders. Each slider move writes its component and the combined colour
 * straight back, and Otdelni_Update refreshes the preview controls.
 */
#include "appearance/colour_window.h"

#include "app/lesson.h"
#include "store/parse_number.h"
#include "store/tables.h"

namespace {

// Coordinates are given in pixels and stored in twips, 15 per pixel. Example: Px(16, 8, 337, 61)
// gives 240, 120, 5055, 915.
constexpr int kTwipsPerPixel = 15;  // the design is laid out in pixels at 96 dpi

ui::Rect Px(int left, int top, int width, int height) {
  return {left * kTwipsPerPixel, top * kTwipsPerPixel, width * kTwipsPerPixel, height * kTwipsPerPixel};
}

// Record rows hold colours as decimal text of R + 256·G + 65536·B.
ui::Colour ColourOf(const QString& row) { return static_cast<ui::Colour>(ParseWholeNumber(row)); }

}  // namespace

ColourWindow::ColourWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Cwiat"), QStringLiteral("Формиране на цвят/избор на шрифт"), 369 * kTwipsPerPixel,
                 314 * kTwipsPerPixel),
      lesson_(lesson) {
  setBackColour(8421504);
  place(picColor, Px(16, 8, 337, 61), "Получен изходен цвят");
  place(Label_Cv[3], Px(53, 77, 268, 17), "Показва цифровата стойност на формирания цвят в 16-ична бройна система ");
  Label_Cv[3].setCaption(QStringLiteral("Цвят"));
  const char* partLetters[] = {"Ч", "З", "С"};
  const char* sliderTips[] = {"Промяна на стойността на червената съставка ", "Промяна на стойността на зелената съставка ",
                              "Промяна на стойността на синята съставка "};
  const char* valueTips[] = {"Цифрова стойност на червения цвят в обхвата [0 - 255] ",
                             "Цифрова стойност на зеления цвят в обхвата [0 - 255] ",
                             "Цифрова стойност на синия цвят в обхвата [0 - 255] "};
  const char* valueCaptions[] = {"R", "G", "B"};
  for (int j = 0; j < 3; ++j) {
    const int top = 104 + 32 * j;
    place(Label_Cv[j], Px(8, top, 21, 21)).setCaption(QString::fromUtf8(partLetters[j]));
    place(Slider1[j], Px(29, top, 200, 21), sliderTips[j]);
    place(Label_ST[j], Px(229, top, 21, 21), valueTips[j]).setCaption(QString::fromUtf8(valueCaptions[j]));
    Slider1[j].onScroll = [this, j] { Slider1_Scroll(j); };
  }
  const char* optionTips[] = {" За настройване цвета на фона на формата ", " За настройване цвета на фона в текстовите полета ",
                              " За настройване цвета на текста в текстовите полета ", " За настройване цвета на фона на бутоните "};
  const char* optionCaptions[] = {"Цвят форма", "Фон текст", "Цвят текст", "Цвят бутон"};
  const char* captionTips[] = {"За настройване цвета на фона на формата ", "За настройване цвета на фона в текстовите полета ",
                               " За настройване цвета на текста в текстовите полета ", " За настройване цвета на фона на бутоните "};
  for (int k = 0; k < 4; ++k) {
    const int top = 104 + 32 * k;
    place(Option1[k], Px(257, top, 23, 19), optionTips[k]).onClick = [this, k] { Option1_Click(k); };
    place(Label_Cv[5 + k], Px(280, top, 77, 19), captionTips[k]).setCaption(QString::fromUtf8(optionCaptions[k]));
  }
  // The form colour is the first target, which matches Form_Load putting rows 4 to 6 into the
  // sliders.
  Option1[0].setChecked(true);
  place(Label_Cv[4], Px(257, 230, 99, 19), "Показва размера на буквите във формирания текст ")
      .setCaption(QStringLiteral("Размер  шрифт"));
  place(List_font[0], Px(40, 193, 177, 80), " Определя избрания шрифт ");
  place(List_font[1], Px(256, 256, 57, 49), " Определя размера на буквите ");
  // The size list holds only "8" to "14".
  for (int size = 8; size <= 14; ++size) List_font[1].append(QString::number(size));
  for (int i = 0; i < 2; ++i) List_font[i].onClick = [this, i] { List_font_Click(i); };
  place(Text_Cv0, Px(40, 280, 177, 27), "Полето илюстрира шрифт, размер на букви, цвят и фон на букви ");
  Text_Cv0.setText(QStringLiteral("Шрифт"));
  Text_Cv0.setScrollBar(false);
  Text_Cv0.setFont({QStringLiteral("Times New Roman"), 12});  // the lesson's text font

  menu(mnu_zapis);
  menu(mnu_Otkaz);
  mnu_zapis.onClick = [this] { mnu_zapis_Click(); };
  mnu_Otkaz.onClick = [this] { mnu_Otkaz_Click(); };
  onCloseRequest = [this] { mnu_Otkaz_Click(); };
}

RowList& ColourWindow::Record() { return lesson_.store().list(tables::List_Un(2)); }

// EffectiveFontName must be set before FillFontList, which selects by it.
void ColourWindow::Form_Load() {
  EffectiveFontName = lesson_.platform().effectiveFontFamily(Record().row(1));
  FillFontList();
  Text_Cv0.setFontSize(ParseLeadingNumber(Record().row(2)));
  // The size row is matched as exact text, so "12" selects a row, but "12.5" or any size outside 8
  // to 14 leaves none selected.
  for (int i = 0; i < List_font[1].count(); ++i) {
    if (List_font[1].row(i) == Record().row(2)) List_font[1].select(i);
  }
  Opredeli_cwqt();
  for (int j = 0; j < 3; ++j) Slider1[j].setValue(static_cast<int>(ParseWholeNumber(Record().row(4 + j))));
}

void ColourWindow::FillFontList() {
  List_font[0].clear();
  for (const QString& family : lesson_.platform().fontFamilies()) List_font[0].append(family);
  // The family the platform actually uses is matched, not the requested name, so a substituted
  // font still shows as selected.
  for (int i = 0; i < List_font[0].count(); ++i) {
    if (List_font[0].row(i) == EffectiveFontName) List_font[0].select(i);
  }
}

void ColourWindow::Opredeli_cwqt() {
  RowList& record = Record();
  picColor.setBackColour(ColourOf(record.row(3)));
  Option1[0].setBackColour(ColourOf(record.row(3)));
  Text_Cv0.setBackColour(ColourOf(record.row(7)));
  Option1[1].setBackColour(ColourOf(record.row(7)));
  Text_Cv0.setForeColour(ColourOf(record.row(11)));
  Option1[2].setBackColour(ColourOf(record.row(11)));
  Option1[3].setBackColour(ColourOf(record.row(15)));
  // Colour k sits at row 4k+3 and its parts go to the next three rows. Example: k = 2 reads row 11
  // and writes rows 12, 13 and 14.
  for (int k = 0; k < 4; ++k) {
    cwetowe_RGB(ColourOf(record.row(4 * k + 3)));
    record.setRow(4 * k + 4, QString::number(RedPart));
    record.setRow(4 * k + 5, QString::number(GreenPart));
    record.setRow(4 * k + 6, QString::number(BluePart));
  }
}

// Splits a colour into its low, middle and high bytes. Example: 65535 gives red 255, green 255,
// blue 0.
void ColourWindow::cwetowe_RGB(const std::int32_t& Cwet) {
  const auto bits = static_cast<std::uint32_t>(Cwet);
  RedPart = static_cast<int>(bits & 0xFF);
  GreenPart = static_cast<int>((bits >> 8) & 0xFF);
  BluePart = static_cast<std::uint8_t>((bits >> 16) & 0xFF);
}

void ColourWindow::Otdelni_Update() {
  for (int j = 0; j < 3; ++j) Label_ST[j].setCaption(QString::number(Slider1[j].value()));
  // Targets 0 to 2 also recolour the matching sample control. The button colour, target 3 or
  // above, shows only on its option and on picColor.
  switch (ColourTarget) {
    case 0:
      setBackColour(CurrentColour);
      Option1[0].setBackColour(CurrentColour);
      break;
    case 1:
      Text_Cv0.setBackColour(CurrentColour);
      Option1[1].setBackColour(CurrentColour);
      break;
    case 2:
      Text_Cv0.setForeColour(CurrentColour);
      Option1[2].setBackColour(CurrentColour);
      break;
    default:
      Option1[3].setBackColour(CurrentColour);
      break;
  }
  picColor.setBackColour(CurrentColour);
  // Example: colour 255 is captioned "= 255 /HFF".
  Label_Cv[3].setCaption(QStringLiteral("Цвят в 10/16-тичен код = ") + QString::number(CurrentColour) +
                         QStringLiteral(" /H") + QString::number(CurrentColour, 16).toUpper());
}

// The sliders take the chosen colour's stored parts, from row 4k+4 onward, and the combined value
// is rebuilt from them. Example: sliders 10, 20, 30 give 10 + 5120 + 1966080 = 1971210.
void ColourWindow::Option1_Click(int k) {
  for (int i = 0; i < 4; ++i) Option1[i].setChecked(i == k);
  ColourTarget = static_cast<std::uint8_t>(k);
  for (int j = 0; j < 3; ++j) Slider1[j].setValue(static_cast<int>(ParseWholeNumber(Record().row(4 * k + 4 + j))));
  CurrentColour = Slider1[0].value() + 256 * Slider1[1].value() + 65536 * Slider1[2].value();
  Otdelni_Update();
}

// Writes to the record immediately. Example: target 1 has base row 7, so slider 2 writes row 10
// and the combined colour goes to row 7.
void ColourWindow::Slider1_Scroll(int j) {
  const int base = 4 * ColourTarget + 3;
  Record().setRow(base + 1 + j, QString::number(Slider1[j].value()));
  CurrentColour = Slider1[0].value() + 256 * Slider1[1].value() + 65536 * Slider1[2].value();
  Record().setRow(base, QString::number(CurrentColour));
  Otdelni_Update();
}

void ColourWindow::List_font_Click(int i) {
  if (i == 0) {
    const QString name = List_font[0].row(List_font[0].selected());
    Text_Cv0.setFontName(name);
    Record().setRow(1, name);
  } else if (i == 1) {
    Text_Cv0.setFontSize(ParseLeadingNumber(List_font[1].row(List_font[1].selected())));
    // The record keeps the size the platform actually uses, rounded, not the size picked in the
    // list.
    const double effective = lesson_.platform().effectiveFontSize(Text_Cv0.font().name, Text_Cv0.font().size);
    Record().setRow(2, QString::number(RoundHalfEven(effective)));
  }
}
