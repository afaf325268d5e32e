// The colour window Cwiat: four colours mixed from red, green and blue with
// three sliders, a font name and a font size, written at once into the
// appearance record (List_Un(2) of the tasks window).
#pragma once

#include "platform/window.h"

#include <array>
#include <cstdint>

class Lesson;

class ColourWindow : public ui::Window {
 public:
  explicit ColourWindow(Lesson& lesson);

  ui::PictureBox picColor{QStringLiteral("picColor")};
  std::array<ui::Label, 9> Label_Cv = ui::ControlArray<ui::Label, 9>("Label_Cv");
  // Range 0..255, small step 1, large step 10.
  std::array<ui::Slider, 3> Slider1 = ui::ControlArray<ui::Slider, 3>("Slider1", 0, 255, 1, 10);
  std::array<ui::Label, 3> Label_ST = ui::ControlArray<ui::Label, 3>("Label_ST");
  std::array<ui::OptionButton, 4> Option1 = ui::ControlArray<ui::OptionButton, 4>("Option1");
  std::array<ui::ListBox, 2> List_font{ui::ListBox{QStringLiteral("List_font(0)"), true},
                                       ui::ListBox{QStringLiteral("List_font(1)"), false}};
  ui::TextBox Text_Cv0{QStringLiteral("Text_Cv(0)")};
  ui::Menu mnu_zapis{QStringLiteral("mnu_zapis"), QStringLiteral("Запис")};
  ui::Menu mnu_Otkaz{QStringLiteral("mnu_Otkaz"), QStringLiteral("Отказ")};

  // Window state.
  std::int32_t CurrentColour = 0;
  std::uint8_t ColourTarget = 0;
  int RedPart = 0;
  int GreenPart = 0;
  std::uint8_t BluePart = 0;
  // The family the platform uses for the font requested from row 1.
  QString EffectiveFontName;

  void Form_Load();
  void FillFontList();
  void Opredeli_cwqt();
  void cwetowe_RGB(const std::int32_t& Cwet);
  void Otdelni_Update();
  void Option1_Click(int k);
  void Slider1_Scroll(int j);
  void List_font_Click(int i);
  void mnu_zapis_Click();
  void mnu_Otkaz_Click();

 private:
  RowList& Record();
  Lesson& lesson_;
};
