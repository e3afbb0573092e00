/*
 * Builds the page set-up dialog from a starting layout and reads it back. The constructor fills a
 * paper list, an orientation list and four margin boxes from that layout in millimetres.
 * Impaginazione makes a new layout from the widgets' current values, keeping the start's minimum
 * margins as its own.
 */
#include "platform/printing/impostazione_pagina.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>

#include <algorithm>

namespace platform {

namespace {

constexpr QPageSize::PageSizeId carte[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                           QPageSize::Legal};
constexpr double margine_massimo_mm = 50;

QDoubleSpinBox* margine(double minimo, double valore, QWidget* parent)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setDecimals(1);
    s->setSuffix(QStringLiteral(" mm"));
    // std::max keeps the range from being inverted: a minimum of 60 mm gives the range 60 to 60.
    s->setRange(minimo, std::max(minimo, margine_massimo_mm));
    // setValue clamps to the range, so a starting margin of 80 mm shows as 50.
    s->setValue(valore);
    return s;
}

} // namespace

FinestraPagina::FinestraPagina(const QPageLayout& iniziale, QWidget* parent)
    : QDialog(parent), iniziale_(iniziale)
{
    setWindowTitle(QStringLiteral("Imposta pagina"));
    // Converted before the margins are read below, so the boxes show millimetres whatever unit the
    // start used.
    iniziale_.setUnits(QPageLayout::Millimeter);
    carta_ = new QComboBox(this);
    // A starting paper not in carte selects nothing here, and the list keeps its first entry, A4.
    for (const QPageSize::PageSizeId c : carte) {
        carta_->addItem(QPageSize::name(c), static_cast<int>(c));
        if (iniziale_.pageSize().id() == c)
            carta_->setCurrentIndex(carta_->count() - 1);
    }
    orientamento_ = new QComboBox(this);
    orientamento_->addItem(QStringLiteral("Verticale"));
    orientamento_->addItem(QStringLiteral("Orizzontale"));
    // Index 1 means landscape; Impaginazione reads the index back with the same rule.
    orientamento_->setCurrentIndex(iniziale_.orientation() == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF m = iniziale_.margins(), minimi = iniziale_.minimumMargins();
    sinistro_ = margine(minimi.left(), m.left(), this);
    destro_ = margine(minimi.right(), m.right(), this);
    superiore_ = margine(minimi.top(), m.top(), this);
    inferiore_ = margine(minimi.bottom(), m.bottom(), this);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Formato carta:"), carta_);
    l->addRow(QStringLiteral("Orientamento:"), orientamento_);
    l->addRow(QStringLiteral("Margine sinistro:"), sinistro_);
    l->addRow(QStringLiteral("Margine destro:"), destro_);
    l->addRow(QStringLiteral("Margine superiore:"), superiore_);
    l->addRow(QStringLiteral("Margine inferiore:"), inferiore_);
    l->addRow(pulsanti);
}

QPageLayout FinestraPagina::Impaginazione() const
{
    const auto carta = static_cast<QPageSize::PageSizeId>(carta_->currentData().toInt());
    // QMarginsF takes left, top, right, bottom, unlike the order the boxes were built in.
    const QMarginsF m(sinistro_->value(), superiore_->value(), destro_->value(), inferiore_->value());
    return QPageLayout(QPageSize(carta),
                       orientamento_->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, m,
                       QPageLayout::Millimeter, iniziale_.minimumMargins());
}

} // namespace platform
