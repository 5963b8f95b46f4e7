#pragma once
// Test helpers of the trend view: a recorder of the trend chart that keeps its items by class
// as a chart does (a clear removes them, a class can go alone), its labels, cursors and range,
// and a frame of the set-up "V 1kHz 8k" of channel "Mancal LA" in the data folder "Bomba" of a
// temporary base folder, with measurements appended to its trend.
#include "FakesFrame.h"

#include "core/Geral.h"
#include "frame/IRotas.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace koru::teste {

class GraficoTendenciaGravado : public GraficosGravados {
public:
    struct Item {
        int classe = 0;
        int rgb = -1;                       // a colour of its own, or -1
        TCorGrafico papel = TCorGrafico::Linha;  // otherwise the colour of this role
        float largura = 1;
        std::vector<double> x;
        std::vector<float> y;
    };
    std::vector<Item> itens;
    std::map<int, TRotulo> rotulos;
    std::map<int, TPonto> cursores;
    std::map<int, TModoCursor> modosCursor;
    TFaixa faixa;
    bool datas = false;
    QString tituloX, tituloY;

    void Limpa(TGrafico g) override
    {
        GraficosGravados::Limpa(g);
        if (g == TGrafico::Tendencia)
            itens.clear();
    }
    void CorDados(TGrafico g, TCorGrafico c) override
    {
        if (g == TGrafico::Tendencia) {
            m_papel = c;
            m_rgb = -1;
        }
    }
    void CorRGB(TGrafico g, unsigned rgb) override
    {
        if (g == TGrafico::Tendencia)
            m_rgb = int(rgb);
    }
    void EspessuraLinha(TGrafico g, float l) override
    {
        if (g == TGrafico::Tendencia)
            m_largura = l;
    }
    void RemoveClasse(TGrafico g, int classe) override
    {
        if (g == TGrafico::Tendencia)
            std::erase_if(itens, [classe](const Item& i) { return i.classe == classe; });
    }
    void SerieDatas(TGrafico g, int classe, const double* x, const float* y, int n) override
    {
        if (g == TGrafico::Tendencia)
            itens.push_back({classe, m_rgb, m_papel, m_largura, std::vector<double>(x, x + n), std::vector<float>(y, y + n)});
    }
    void Linha(TGrafico g, int classe, double x1, double y1, double x2, double y2) override
    {
        if (g == TGrafico::Tendencia)
            itens.push_back({classe, m_rgb, m_papel, m_largura, {x1, x2}, {float(y1), float(y2)}});
    }
    void Rotulo(TGrafico g, int slot, const TRotulo& r) override
    {
        if (g == TGrafico::Tendencia)
            rotulos[slot] = r;
    }
    void DesligaRotulos(TGrafico g, int de, int ate) override
    {
        if (g != TGrafico::Tendencia)
            return;
        for (int s = de; s <= ate; ++s)
            if (rotulos.count(s))
                rotulos[s].Estilo = TEstiloRotulo::Desligado;
    }
    void Cursor(TGrafico g, int i, double x, double y) override
    {
        if (g == TGrafico::Tendencia)
            cursores[i] = TPonto{x, y};
    }
    void ModoCursor(TGrafico g, int i, TModoCursor m) override
    {
        if (g == TGrafico::Tendencia)
            modosCursor[i] = m;
    }
    void FaixaX(TGrafico g, double lo, double hi) override
    {
        if (g == TGrafico::Tendencia) {
            faixa.XMin = lo;
            faixa.XMax = hi;
        }
    }
    void FaixaY(TGrafico g, double lo, double hi) override
    {
        if (g == TGrafico::Tendencia) {
            faixa.YMin = lo;
            faixa.YMax = hi;
        }
    }
    TFaixa Faixa(TGrafico g) const override { return g == TGrafico::Tendencia ? faixa : TFaixa{}; }
    void EixoXDatas(TGrafico g, bool d) override
    {
        if (g == TGrafico::Tendencia)
            datas = d;
    }
    void Titulos(TGrafico g, const QString& x, const QString& y) override
    {
        if (g == TGrafico::Tendencia) {
            tituloX = x;
            tituloY = y;
        }
    }
    // The extent of the drawn points widened by the margin (a single abscissa by 1).
    bool AutoFaixa(TGrafico g, double margem) override
    {
        if (g != TGrafico::Tendencia || itens.empty())
            return false;
        TFaixa f{1e300, -1e300, 1e300, -1e300};
        for (const Item& i : itens)
            for (size_t k = 0; k < i.x.size(); ++k) {
                f.XMin = std::min(f.XMin, i.x[k]);
                f.XMax = std::max(f.XMax, i.x[k]);
                f.YMin = std::min(f.YMin, double(i.y[k]));
                f.YMax = std::max(f.YMax, double(i.y[k]));
            }
        const double dx = f.XMax > f.XMin ? (f.XMax - f.XMin) * margem / 100 : 1;
        faixa = TFaixa{f.XMin - dx, f.XMax + dx, f.YMin, f.YMax};
        return true;
    }

    // The items of a class, and the one item of a class (null when there is not exactly one).
    std::vector<const Item*> daClasse(int classe) const
    {
        std::vector<const Item*> v;
        for (const Item& i : itens)
            if (i.classe == classe)
                v.push_back(&i);
        return v;
    }
    const Item* unico(int classe) const
    {
        const auto v = daClasse(classe);
        return v.size() == 1 ? v.front() : nullptr;
    }
    bool ligado(int slot) const
    {
        auto it = rotulos.find(slot);
        return it != rotulos.end() && it->second.Estilo != TEstiloRotulo::Desligado;
    }

private:
    int m_rgb = -1;
    TCorGrafico m_papel = TCorGrafico::Linha;
    float m_largura = 1;
};

// Day number of a local date and time.
inline double dia(int ano, int mes, int d, int h = 0, int m = 0, int s = 0)
{
    return dataHoraParaNumero(QDate(ano, mes, d), QTime(h, m, s));
}

struct FrameTendencia : FrameTesteDe<TFrameSinal, GraficoTendenciaGravado> {
    QTemporaryDir dir;
    ScriptedMessages msgs;
    TRotasDados rotas;
    TCadastroDados cadastro;

    FrameTendencia()
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        principal.rotas = &rotas;
        principal.cadastro = &cadastro;
        canal.nome = QStringLiteral("Mancal LA");
        frame->SetNorma();
        frame->MontaNome();
    }
    QString caminho(const QString& relativo) const { return dir.path() + QLatin1Char('/') + relativo; }
    // A measurement of that date appended to the trend (band values from band 0 on).
    bool mede(double data, std::vector<float> bandas = {}, float rpm = 1500, float harmonica1 = 0)
    {
        frame->Dados.DataHora = data;
        frame->Dados.RPM = rpm;
        frame->Dados.Bandas.fill(0);
        std::copy(bandas.begin(), bandas.end(), frame->Dados.Bandas.begin());
        frame->Dados.Bode = {harmonica1, 0, 0, 0, 0};
        return frame->SalvaLinhaHistorico();
    }
    // The measurement file of a date in the set-up folder.
    QString arquivoDe(double data) const
    {
        return frame->DiretorioDeDados + NomeArquivoDaData(data) + QStringLiteral(".KORU8");
    }
    // A small measurement file: [Geral] with the given values (texts as they stand).
    void escreveMedida(const QString& nome, const QString& data, const QString& rpm = QStringLiteral("1500"),
                       const QString& pico = QStringLiteral("2,5"), const QString& rms = QStringLiteral("1,25"),
                       const QString& temperatura = QStringLiteral("40"))
    {
        QDir().mkpath(QFileInfo(nome).path());
        IniFile ini;
        ini.load(nome);
        ini.WriteString(QStringLiteral("Geral"), QStringLiteral("Data"), data);
        ini.WriteString(QStringLiteral("Geral"), QStringLiteral("RPM"), rpm);
        ini.WriteString(QStringLiteral("Geral"), QStringLiteral("Pico"), pico);
        ini.WriteString(QStringLiteral("Geral"), QStringLiteral("Temperatura"), temperatura);
        ini.WriteString(QStringLiteral("Geral"), QStringLiteral("RMS"), rms);
        ini.save();
    }
    JsonDoc documento() const
    {
        JsonDoc d;
        d.load(frame->NomeHistorico);
        return d;
    }
    // Band 0 active with levels 1 and 2 (header included).
    void nivelBanda0(float n1 = 1, float n2 = 2)
    {
        frame->Alarme.Ativo[0] = true;
        frame->Alarme.Nivel1[0] = n1;
        frame->Alarme.Nivel2[0] = n2;
        frame->SetAlarme();
    }
};

// Trend row r and Bode row r - 9 hold the same measurement.
inline void esperaTabelasPareadas(const TFrameSinal& f)
{
    ASSERT_EQ(f.TabBode.RowCount(), f.TabTendencia.RowCount() - 9);
    for (int r = 11; r < f.TabTendencia.RowCount() - 1; ++r)
        EXPECT_EQ(f.TabTendencia.Cells(0, r), f.TabBode.Cells(0, r - 9)) << r;
}

// Two grids hold the same rows, texts, numbers, kept texts, icons and check marks.
inline void esperaGradesIguais(const TGrade& a, const TGrade& b)
{
    ASSERT_EQ(a.RowCount(), b.RowCount());
    ASSERT_EQ(a.ColCount(), b.ColCount());
    for (int r = 0; r < a.RowCount(); ++r) {
        ASSERT_EQ(a.Data(r), b.Data(r)) << r;
        ASSERT_EQ(a.Elementos(r), b.Elementos(r)) << r;
        ASSERT_EQ(a.TemGuardados(r), b.TemGuardados(r)) << r;
        for (int k = 0; k < NumeroBandas; ++k)
            ASSERT_EQ(a.Guardado(r, k), b.Guardado(r, k)) << r << ' ' << k;
        for (int c = 0; c < a.ColCount(); ++c) {
            ASSERT_EQ(a.Cells(c, r), b.Cells(c, r)) << c << ' ' << r;
            ASSERT_EQ(a.Cells(c, r).isNull(), b.Cells(c, r).isNull()) << c << ' ' << r;
            ASSERT_EQ(a.Icone(c, r), b.Icone(c, r)) << c << ' ' << r;
            ASSERT_EQ(a.TemMarca(c, r), b.TemMarca(c, r)) << c << ' ' << r;
            ASSERT_EQ(a.Marcado(c, r), b.Marcado(c, r)) << c << ' ' << r;
            ASSERT_EQ(a.Numero(c, r), b.Numero(c, r)) << c << ' ' << r;
        }
    }
}

// A trend document of n measurements as the append writes them, six hours apart, with values
// that repeat and values that do not and cross the levels of alarmesEscalonados. An irregular one
// has some rows short, as older documents have them, and some dates without a Bode row.
inline QByteArray documentoDeMedidas(int linhas, bool irregular = false)
{
    Json raiz = Json::object();
    raiz["NomeConfig"] = "Bomba\\Bomba.CFG9";
    Json dados = Json::array(), bode = Json::array();
    const auto v = [](float x) { return jsonTexto(FormataValor(x)); };
    for (int i = 0; i < linhas; ++i) {
        const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
        Json l = Json::array({data, i % 5 != 0, v(1500.0f + float(i % 7)), v(20.0f + float(i % 11))});
        const int bandas = irregular && i % 37 == 3 ? 4 : NumeroBandas;
        for (int j = 0; j < bandas; ++j)
            l.push_back(v(0.5f + 0.1f * float(j) + 0.0037f * float(i * (j + 1) % 997)));
        dados.push_back(std::move(l));
        if (!irregular || i % 9 != 4)
            bode.push_back(Json::array({data, v(1500.0f + float(i % 7)), v(0.1f), v(0.2f + 0.001f * float(i % 13)),
                                        v(0.3f), v(0.4f), v(0.5f)}));
    }
    raiz["Data"] = std::move(dados);
    raiz["Bode"] = std::move(bode);
    return escreveJson(raiz);
}

// Bands with levels that the test documents' values cross: rows above level 1, rows above
// level 2, band 3 off.
inline void alarmesEscalonados(TFrameSinal& f)
{
    for (int j = 0; j < NumeroBandas; ++j) {
        f.Alarme.Ativo[size_t(j)] = j != 3;
        f.Alarme.Nivel1[size_t(j)] = 0.6f + 0.1f * float(j);
        f.Alarme.Nivel2[size_t(j)] = 1.5f + 0.1f * float(j);
    }
    f.SetAlarme();
}

} // namespace koru::teste
