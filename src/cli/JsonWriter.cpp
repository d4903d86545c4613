/*
 * Builds JSON text in one string buffer and keeps a stack of the open objects and arrays, each
 * with a count of the values written in it. Every value first goes through beforeValue, which puts
 * the comma and a line break indented by two spaces per open level, except right after a key,
 * where the value follows ": " on the same line. close pops a level and puts its bracket on a new
 * line only if something was written inside, so an empty object comes out as "{}". Booleans, null
 * and integers go through the number path and are written as the tokens given.
 */
#include "cli/JsonWriter.h"

#include "core/Numbers.h"

#include <cstdio>

void JsonWriter::newline()
{
    m_out += '\n';
    m_out.append(2 * m_levels.size(), ' ');
}

void JsonWriter::beforeValue()
{
    // The member was already counted and indented by key's own call here, so the value stays on
    // the key's line.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // A top-level value gets no comma and no leading line break.
    if (m_levels.empty())
        return;
    Level &level = m_levels.back();
    // The post-increment tests the count before this value: the first value gets no comma, and
    // every later one is preceded by ",".
    if (level.count++ > 0)
        m_out += ',';
    newline();
}

void JsonWriter::close(char bracket)
{
    // Read before the pop; close needs an open level, so each end call must match an earlier begin
    // call.
    const bool empty = m_levels.back().count == 0;
    m_levels.pop_back();
    if (!empty)
        newline();
    m_out += bracket;
    // Closing the outermost value ends the text with a line break.
    if (m_levels.empty())
        m_out += '\n';
}

void JsonWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    m_levels.push_back({ true, 0 });
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_levels.push_back({ false, 0 });
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(std::string_view name)
{
    beforeValue();
    writeString(name);
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::string(std::string_view text)
{
    beforeValue();
    writeString(text);
}

void JsonWriter::number(std::string_view token)
{
    beforeValue();
    m_out += token;
}

void JsonWriter::number(float value)
{
    number(SingleTextC(value));
}

void JsonWriter::integer(std::int64_t value)
{
    number(std::to_string(value));
}

void JsonWriter::boolean(bool value)
{
    number(value ? "true" : "false");
}

void JsonWriter::null()
{
    number("null");
}

void JsonWriter::writeString(std::string_view text)
{
    m_out += '"';
    // Runs of characters that need no escape go out whole; UTF-8 passes through as it is.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // The pending run of plain characters is flushed before the escape, and the run restarts
        // after the escaped byte.
        m_out.append(text.data() + start, i - start);
        start = i + 1;
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default: {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            m_out += buffer;
        }
        }
    }
    m_out.append(text.data() + start, text.size() - start);
    m_out += '"';
}

void JsonWriter::member(std::string_view name, std::string_view text)
{
    key(name);
    string(text);
}

void JsonWriter::member(std::string_view name, float value)
{
    key(name);
    number(value);
}

void JsonWriter::member(std::string_view name, int value)
{
    key(name);
    integer(value);
}

void JsonWriter::member(std::string_view name, bool value)
{
    key(name);
    boolean(value);
}
