#pragma once
// The files window's controls made under the names its form gives them (the names tests and
// saved layouts find them by), with their captions in the current language.
#include "platform/ui/Traducao.h"

#include <QCheckBox>
#include <QRadioButton>

namespace koru::controles_arquivos {

template <class T>
T* nomeado(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

inline QCheckBox* caixa(QWidget* pai, const char* nome, const char* caption, bool marcada = false)
{
    auto* c = nomeado(new QCheckBox(pai), nome);
    defineTexto(c, caption);
    c->setChecked(marcada);
    return c;
}

inline QRadioButton* radio(QWidget* pai, const char* nome, const char* caption)
{
    auto* r = nomeado(new QRadioButton(pai), nome);
    defineTexto(r, caption);
    return r;
}

} // namespace koru::controles_arquivos
