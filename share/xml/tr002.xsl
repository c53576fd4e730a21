<?xml version="1.0" encoding="windows-1252" ?>
<!-- Information pane of a template in the builders' file tree: what a file
     made from it will hold. Output goes into the pane's "data" element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="tritem.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <xsl:variable name="word"><xsl:call-template name="tovi-partword"/></xsl:variable>
    <div class="ttitle"><xsl:value-of select="@name"/></div>
    <div class="tsection">Description</div>
    <div class="property">
      <xsl:choose>
        <xsl:when test="@type = 'diet'">Diet file template</xsl:when>
        <xsl:otherwise>Workout file template</xsl:otherwise>
      </xsl:choose>
    </div>
    <div class="tsection">Content</div>
    <div class="property"><xsl:value-of select="$word"/>s: <b><xsl:value-of select="count(part)"/></b></div>
    <xsl:if test="header">
      <div class="tsection">General</div>
      <xsl:call-template name="tovi-properties"><xsl:with-param name="nodes" select="header/property"/></xsl:call-template>
      <xsl:for-each select="header/set">
        <xsl:call-template name="tovi-set"/>
      </xsl:for-each>
    </xsl:if>
    <xsl:for-each select="part">
      <div class="tsection"><xsl:value-of select="@name"/></div>
      <xsl:call-template name="tovi-properties"><xsl:with-param name="nodes" select="property"/></xsl:call-template>
      <xsl:for-each select="set"><xsl:call-template name="tovi-set"/></xsl:for-each>
    </xsl:for-each>
    <div class="hint">Open the template to make a new file from it.</div>
  </xsl:template>
</xsl:stylesheet>
