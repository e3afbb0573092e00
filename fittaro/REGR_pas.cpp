#include "fittaro/REGR_pas.h"

#include "fittaro/compressori.h"
#include "fittaro/esame_griglia.h"
#include "fittaro/punti_salvati.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"

#include <QTime>
#include <QTimer>

namespace REGR_pas {

TForm2* Form2 = nullptr;

const char* const voci_tipo[8] = {"PUNTEGGIATA ",       "POTENZA  ",
                                  "POLINOMIO",          "ESPONENZIALE",
                                  "POLINOMIO FRATTO",   "CURVA temperatura-tempo ",
                                  "polinomio Z=F(x,y)", "curva saturazione"};

namespace {

// The window's font: Verdana, 19 pixels high, italic, black.
platform::TFont font_finestra(platform::TColor colore = platform::clBlack) {
    platform::TFont f;
    f.Name = "Verdana";
    f.Size = 14;
    f.Italic = true;
    f.Color = colore;
    return f;
}

template <class C> C* crea(QWidget* genitore) {
    auto* c = new C(genitore); // owned by the window
    c->Font(font_finestra());
    return c;
}

} // namespace

TForm2::TForm2(QWidget* parent) : platform::TForm(parent) {
    Caption("PROGRAMMA FITTARO");
    crea_controlli();
    OnActivate = [this] { INIZIAFORM(); };
    SoloPrimaAttivazione = true;
    // "&Uscita" and the title bar's close end the program: not over points typed and not saved.
    OnClose = [](platform::TCloseAction& azione) {
        if (punti_non_salvati() && !platform::ChiediSiNo(domanda_uscita))
            azione = platform::TCloseAction::caNone;
    };
    if (!Form2)
        Form2 = this;
}

TForm2::~TForm2() {
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::crea_controlli() {
    Panel1 = crea<platform::TPanel>(this);
    BitBtn4 = crea<platform::TBitBtn>(this);
    BitBtn3 = crea<platform::TBitBtn>(this);
    BitBtn8 = crea<platform::TBitBtn>(this);
    SpeedButton4 = crea<platform::TSpeedButton>(this);
    SpeedButton3 = crea<platform::TSpeedButton>(this);
    BitBtn5 = crea<platform::TBitBtn>(this);
    BitBtn2 = crea<platform::TBitBtn>(this);
    BitBtn1 = crea<platform::TBitBtn>(this);
    RadioGroup1 = crea<platform::TRadioGroup>(this);
    Label1 = crea<platform::TLabel>(this);
    Label3 = crea<platform::TLabel>(this);
    Label2 = crea<platform::TLabel>(this);
    SpinEdit1 = crea<platform::TSpinEdit>(this);
    Edit1 = crea<platform::TEdit>(this);
    Edit2 = crea<platform::TEdit>(this);
    BitBtn10 = crea<platform::TBitBtn>(this);
    BitBtn11 = crea<platform::TBitBtn>(this);
    BitBtn12 = crea<platform::TBitBtn>(this);
    BitBtn6 = crea<platform::TBitBtn>(this);
    BitBtn7 = crea<platform::TBitBtn>(this);
    BitBtn9 = crea<platform::TBitBtn>(this);

    RadioGroup1->Font(font_finestra(platform::clBlue));
    RadioGroup1->Caption("SCELTA INTERPOLAZIONE");
    for (const char* v : voci_tipo)
        RadioGroup1->Items().Add(v);
    SpinEdit1->MinValue(1);
    SpinEdit1->MaxValue(9);
    SpinEdit1->Value(1);
    Label1->Caption("t iniziale");
    Label3->Caption("t finale");
    Label2->Caption("GRADO ");
    BitBtn2->Caption("&Calcola");
    BitBtn1->Caption("&Uscita");
    BitBtn1->Kind(platform::TBitBtnKind::bkClose);
    BitBtn8->Caption("Leggi i &Punti dal disco");
    BitBtn6->Visible(false);
    BitBtn7->Visible(false);
    BitBtn9->Visible(false);
    // The window's speed buttons have a raised face, as the form drew them.
    SpeedButton4->setFlat(false);
    SpeedButton3->setFlat(false);
    // A name typed without an extension becomes a ".txt", which the open dialog lists.
    OpenDialog1.DefaultExt = "txt";
    SaveDialog1.DefaultExt = "txt";

    RadioGroup1->OnClick = [this] { setta_tipo(); };
    BitBtn2->OnClick = [this] { CALCOLA(); };
    BitBtn4->OnClick = [this] { salva_sudisco(); };
    BitBtn3->OnClick = [this] { leggi_filetxt(); };
    BitBtn8->OnClick = [this] { leggiipunti(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    SpeedButton3->OnClick = [this] { vai_exempi(); };
    BitBtn5->OnClick = [this] { azzera_tutto(); };
    BitBtn10->OnClick = [this] { BitBtn10Click(); };
    BitBtn11->OnClick = [this] { r410(); };
    BitBtn12->OnClick = [this] { BitBtn12Click(); };
    BitBtn6->OnClick = [this] { vai_informazioni(); };
    BitBtn7->OnClick = [this] { vai_multiplo(); };

    // Tab goes down the left column of buttons, then the next one, then the kind, the
    // temperatures and the degree.
    platform::OrdineTab({BitBtn4, BitBtn3, SpeedButton4, SpeedButton3, BitBtn5, BitBtn2, BitBtn10,
                         BitBtn11, BitBtn12, BitBtn1, RadioGroup1, Edit1, Edit2, SpinEdit1});

    // The clock: once a second, on the turn of the second.
    orologio_ = new QTimer(this);
    orologio_->setSingleShot(true);
    orologio_->setTimerType(Qt::PreciseTimer);
    connect(orologio_, &QTimer::timeout, this, [this] {
        bool fatto = true;
        appidle(fatto);
        prossimo_secondo();
    });
}

void TForm2::prossimo_secondo() {
    // A few milliseconds past the turn, so that the text shows the new second.
    orologio_->start(1000 - QTime::currentTime().msec() + 5);
}

bool TForm2::OrologioAttivo() const {
    return orologio_->isActive();
}

void TForm2::appidle(bool& fatto) {
    Panel1->Caption(testo_orologio(QDateTime::currentDateTime()));
    // Nothing more to do until the next second: no call again at once.
    fatto = true;
}

void TForm2::setta_tipo() {
    tipo_corrente = static_cast<std::uint16_t>(RadioGroup1->ItemIndex() + 1);
    dati_regressione.tipo = static_cast<std::uint8_t>(tipo_corrente);
}

void TForm2::CALCOLA() {
    const EsameGriglia esame = esamina_griglia(tipo_corrente == tipo_superficie);
    if (!esame.rifiuto.empty()) {
        platform::ShowMessage(esame.rifiuto);
        return;
    }
    if (!esame.avviso.empty())
        platform::ShowMessage(esame.avviso);
    npunti_corrente = punti_da_griglia();
    if (tipo_corrente < tipo_superficie || tipo_corrente == tipo_saturazione)
        calcola_regressione();
    if (tipo_corrente == tipo_superficie)
        calcola_superficie();
}

void TForm2::azzera_tutto() {
    if (!platform::ChiediSiNo(domanda_cancella))
        return;
    azzera_dati();
}

void TForm2::vai_informazioni() {}

void TForm2::vai_multiplo() {}

void TForm2::vaicompressori() {
    compressori::finestra_compressori().ShowModal();
}

} // namespace REGR_pas
