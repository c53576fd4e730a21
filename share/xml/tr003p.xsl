<?xml version="1.0" encoding="windows-1252" ?>
<!-- A workout or diet file as a page of its own, for printing and for the
     HTML export. Takes the file's processed copy, whose values already read
     as the builder shows them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="tritem.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/item">
    <html>
      <head>
        <title><xsl:value-of select="@name"/></title>
        <style>
body { font-family: "Noto Sans", "DejaVu Sans", Arial, sans-serif; font-size: 10.5pt; color: #23272e; margin: 18px; }
h1 { font-size: 17pt; color: #163a70; border-bottom: 2px solid #316ac5; padding-bottom: 4px; margin: 0 0 10px; }
h2 { font-size: 12.5pt; color: #316ac5; margin: 16px 0 6px; page-break-after: avoid; }
table { border-collapse: collapse; }
table.props td { padding: 2px 12px 2px 0; vertical-align: top; }
td.label { color: #5f6673; white-space: nowrap; }
.itemset { margin: 8px 0 10px 14px; page-break-inside: avoid; }
.setname { font-weight: 600; margin-bottom: 2px; }
table.grid th, table.grid td { border: 1px solid #c9d3e3; padding: 2px 8px; text-align: left; }
table.grid th { background: #d7e8fd; }
.muted { color: #5f6673; font-style: italic; }
.footer { margin-top: 24px; color: #5f6673; font-size: 8.5pt; }
        </style>
      </head>
      <body>
        <h1><xsl:value-of select="@name"/></h1>
        <xsl:call-template name="tovi-properties"><xsl:with-param name="nodes" select="header/property"/></xsl:call-template>
        <xsl:for-each select="header/set"><xsl:call-template name="tovi-set"/></xsl:for-each>
        <xsl:for-each select="part">
          <h2><xsl:value-of select="@name"/></h2>
          <xsl:call-template name="tovi-properties"><xsl:with-param name="nodes" select="property"/></xsl:call-template>
          <xsl:for-each select="set"><xsl:call-template name="tovi-set"/></xsl:for-each>
        </xsl:for-each>
        <div class="footer">Made with Toviplan</div>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
