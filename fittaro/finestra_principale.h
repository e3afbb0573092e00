#pragma once
// The routines of the main window that work without it: the program folder, resetting
// the data set, the clock text, the example files, starting the digitiser and opening a
// web address.
#include "platform/files/file_aperto.h"
#include "shared/tipi.h"

#include <QDateTime>

#include <string>
#include <string_view>

namespace REGR_pas {

// The folder of the program's executable with a trailing "/", set at start-up; the example
// files are looked up there.
extern std::string cartella_programma;

// Day names of the clock, Sunday first; nine characters each.
extern const Tarray<const char*, 1, 7> nomi_giorni;

// The clock text: day name + "  " + day/month/year + "  Ore:" + the 24-hour time, in every
// locale: "Mercoledi  16/12/2026  Ore:09:22:35".
std::string testo_orologio(const QDateTime& istante);

// Points, polynomial coefficients, the grid's X, Y, Z cells and the two temperature edits
// cleared; kind, degree, counts and dati_regressione untouched.
void azzera_dati();
// azzera_dati, then kind 3 and degree 2 in the data set and the main window.
void valori_iniziali();

// The example files, in the order of the example run; the last one is the surface.
extern const char* const file_esempi[6];

// A data-set file that no reader should take: binary (a NUL byte), far larger than a
// data set can be, or, when forma is given, a text that forma does not take for one.
// Empty when the file is fit to read (or did not open: the reader then gives the runtime's
// message); else the message that refuses it. The file is read from its start and left
// there, for the reader to read it from the same descriptor.
std::string rifiuto_file_dati(platform::FileAperto& file, const std::string& nome,
                              bool (*forma)(std::string_view) = nullptr);

// Starts cartella + "/kurvex" without arguments and without waiting; a failure is silent.
void avvia_kurvex(const std::string& cartella);

// The maker's web site, a setting of the build.
extern const std::string sito_produttore;

// Opens the address in the system's browser; an Italian error when no browser opens it.
void apri_pagina_web(const std::string& indirizzo);

} // namespace REGR_pas
