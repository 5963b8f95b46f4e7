#pragma once
// The configuration of the configuration benchmarks: 16 channels of 6 tabs each, every tab a
// set-up of its own with every band, automatic band and mark set, in a base folder on a
// memory-backed file system (/dev/shm when there is one).
#include "core/Geral.h"
#include "core/Tipos.h"
#include "frame/FrameSinal.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace koru::teste {

constexpr int Canais = 16;
constexpr int Abas = 6;

inline std::unique_ptr<QTemporaryDir> pastaNaMemoria()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        return std::make_unique<QTemporaryDir>(shm + QStringLiteral("/koru-bench-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

// Tab k: kinds velocity and acceleration, six lines and frequency choices; 15 bands with names,
// limits and levels, 40 automatic bands, 10 marks.
inline void preencheAbaCheia(TFrameSinal& f, int k)
{
    f.BtnNormaImagem = k < 3 ? 39 : 38;
    f.ComboBoxFiltro = 3 + k % 3;
    f.ComboBoxLinhas = k % 3;
    f.SetNorma();
    f.SetaNrPontos();
    for (int b = 0; b < NumeroBandas; ++b) {
        const size_t i = size_t(b);
        f.Alarme.Nome[i] = QStringLiteral("Banda %1").arg(b);
        f.Alarme.Ativo[i] = f.Alarme.Rele[i] = f.Alarme.ExclAtivo[i] = true;
        f.Alarme.FreqInf[i] = 10 * b;
        f.Alarme.FreqSup[i] = 10 * b + 8;
        f.Alarme.ExclInf[i] = 10 * b + 2;
        f.Alarme.ExclSup[i] = 10 * b + 3;
        f.Alarme.Nivel1[i] = 1.25f * float(b + 1);
        f.Alarme.Nivel2[i] = 2.5f * float(b + 1);
    }
    f.NrBandas_CPB = 40;
    f.Ala_CPB.assign(41, TAla_CPB{1.5f, 3.25f, 0});
    for (size_t i = 0; i < f.Ala_CPB.size(); ++i)
        f.Ala_CPB[i].Freq = int32_t(5 * i + 1);
    f.Val_CPB.assign(40, 0.75f);
    f.MarcasLblFreq.clear();
    for (int m = 0; m < 10; ++m)
        f.MarcasLblFreq.push_back({true, 50 * (m + 1), QStringLiteral("Marca %1").arg(m)});
    f.MarcasLblFreq.emplace_back();
}

// A trend document of n measurements six hours apart, as the append writes them: "NomeConfig",
// then every row of "Data" and "Bode" with the values of a machine that slowly wears.
inline QByteArray documentoTendencia(int linhas, const QString& nomeConfig = QStringLiteral("Linha/Compressor.CFG9"))
{
    Json raiz = Json::object();
    raiz["NomeConfig"] = jsonTexto(nomeConfig);
    Json dados = Json::array(), bode = Json::array();
    const auto v = [](float x) { return jsonTexto(FormataValor(x)); };
    for (int i = 0; i < linhas; ++i) {
        const float desgaste = 0.0002f * float(i);
        const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
        Json l = Json::array({data, true, v(1500.0f + float(i % 7)), v(20.0f + float(i % 11))});
        for (int j = 0; j < NumeroBandas; ++j)
            l.push_back(v(0.5f + 0.1f * float(j) + desgaste * float(j + 1)));
        dados.push_back(std::move(l));
        Json b = Json::array({data, v(1500.0f + float(i % 7))});
        for (int h = 0; h < NumeroBode; ++h)
            b.push_back(v(0.1f * float(h + 1) + desgaste));
        bode.push_back(std::move(b));
    }
    raiz["Data"] = std::move(dados);
    raiz["Bode"] = std::move(bode);
    return escreveJson(raiz);
}

} // namespace koru::teste
