#pragma once
// Reading XML documents (the language files, the notification texts): a small document/node view
// over the engine's XML library, so the game never depends on that library itself.
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// No file the game reads nests anywhere near this deep: a deeper one is damaged or hostile, and is
// refused before anything walks it.
inline constexpr int kMaxXmlDepth = 256;

enum class XmlNodeKind { None, Element, Text, CData, Comment, ProcessingInstruction, Declaration, Doctype };

// A node of a loaded document; valid while its document is loaded and unchanged.
class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node_ != nullptr; }
    XmlNodeKind kind() const;
    // The element's name; other nodes are named as document readers name them: "#text",
    // "#cdata-section", "#comment", or a processing instruction's target.
    std::string name() const;
    // The text of a text, CDATA, comment or processing-instruction node.
    std::string value() const;
    XmlNode firstChild() const;
    std::vector<XmlNode> children() const;
    // All text below this node in document order, markup removed; a non-element's own value.
    std::string TextContent() const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses text, keeping comments and processing instructions as nodes. A document needs exactly
    // one root element and elements nested at most kMaxXmlDepth deep. On failure the document is
    // empty and `error` says what went wrong.
    bool Load(const std::string& text, std::string& error);
    bool Load(const std::string& text) {
        std::string ignored;
        return Load(text, ignored);
    }
    void Reset();
    // The root element; empty when nothing is loaded.
    XmlNode root() const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace engine
