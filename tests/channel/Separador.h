#pragma once
// The calculators' texts under both decimal separators: tests derived from Separador run once
// with "." and once with ",", two decimals, and write expected numbers with "." through N().
#include "core/Preferencias.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace koru {

class Separador : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        m_formato.emplace(QChar::fromLatin1(GetParam()));
        m_decimais = Preferencias::instance().Decimais();
        Preferencias::instance().setDecimais(2);
    }
    void TearDown() override
    {
        Preferencias::instance().setDecimais(m_decimais);
        m_formato.reset();
    }
    // A number text written with "." in the test, with the separator under test.
    QString N(const char* numero) const
    {
        QString t = QString::fromUtf8(numero);
        t.replace(QLatin1Char('.'), QChar::fromLatin1(GetParam()));
        return t;
    }

private:
    std::optional<FormatSettingsScope> m_formato;
    int m_decimais = 2;
};

inline std::string NomeSeparador(const ::testing::TestParamInfo<char>& info)
{
    return info.param == ',' ? "virgula" : "ponto";
}

} // namespace koru

#define KORU_COM_SEPARADORES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Separadores, Suite, ::testing::Values('.', ','), ::koru::NomeSeparador)
